"use client";

import { LedgerPage } from "@/accounting/ledger/LedgerPage";

export default LedgerPage;
