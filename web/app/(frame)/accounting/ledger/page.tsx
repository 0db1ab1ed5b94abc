"use client";

import { LedgerPage } from "@/accounting/ledger";

export default LedgerPage;
