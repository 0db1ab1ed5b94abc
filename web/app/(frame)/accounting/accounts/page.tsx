"use client";

import { AccountsPage } from "@/accounting/chart/AccountsPage";

export default AccountsPage;
