"use client";

import { ReconcilePage } from "@/accounting/treasury";

export default ReconcilePage;
