"use client";

import { SettleAndPost } from "@/shared/settlement";

/** The patient's share, settled and posted with the prescription. */
export const PatientSettle = SettleAndPost;
