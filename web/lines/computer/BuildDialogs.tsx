"use client";

import { SettleAndPost } from "@/shared/settlement";

/** The assembled system's sale, settled and posted. */
export const BuildSettle = SettleAndPost;
