"use client";

import { StatementsPage } from "@/accounting/statements";

export default StatementsPage;
