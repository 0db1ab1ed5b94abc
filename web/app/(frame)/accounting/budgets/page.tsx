"use client";

import { BudgetsPage } from "@/accounting/budgets/BudgetsPage";

export default BudgetsPage;
