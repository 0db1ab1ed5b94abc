"use client";

import { TransactionsPage } from "@/accounting/treasury/TransactionsPage";

export default TransactionsPage;
