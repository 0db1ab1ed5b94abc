"use client";

import { AccountsPage } from "@/accounting/treasury/AccountsPage";

export default AccountsPage;
