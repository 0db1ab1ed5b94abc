"use client";

import { StatementsPage } from "@/accounting/statements/StatementsPage";

export default StatementsPage;
