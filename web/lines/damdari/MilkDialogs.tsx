"use client";

import { SettleAndPost } from "@/shared/settlement";

/** The milk sale, settled and posted. */
export const SaleSettle = SettleAndPost;
