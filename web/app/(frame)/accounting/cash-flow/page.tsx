"use client";

import { CashFlowPage } from "@/accounting/statements/CashFlowPage";

export default CashFlowPage;
