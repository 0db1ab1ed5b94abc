"use client";

import { ReportsPage } from "@/accounting/reports";

export default ReportsPage;
