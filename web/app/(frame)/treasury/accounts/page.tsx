"use client";

import { AccountsPage } from "@/accounting/treasury";

export default AccountsPage;
