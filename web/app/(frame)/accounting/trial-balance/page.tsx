"use client";

import { TrialBalancePage } from "@/accounting/ledger/TrialBalancePage";

export default TrialBalancePage;
