"use client";

import { AccountsPage } from "@/accounting/chart";

export default AccountsPage;
