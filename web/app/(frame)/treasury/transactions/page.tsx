"use client";

import { TransactionsPage } from "@/accounting/treasury";

export default TransactionsPage;
