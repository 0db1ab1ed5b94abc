"use client";

import { ReconcilePage } from "@/accounting/treasury/ReconcilePage";

export default ReconcilePage;
