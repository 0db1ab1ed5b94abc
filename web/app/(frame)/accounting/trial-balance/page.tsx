"use client";

import { TrialBalancePage } from "@/accounting/ledger";

export default TrialBalancePage;
