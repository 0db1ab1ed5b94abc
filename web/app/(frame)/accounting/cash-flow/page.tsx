"use client";

import { CashFlowPage } from "@/accounting/statements";

export default CashFlowPage;
