"use client";

import { BudgetsPage } from "@/accounting/budgets";

export default BudgetsPage;
