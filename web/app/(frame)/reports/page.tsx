"use client";

import { ReportsPage } from "@/accounting/reports/ReportsPage";

export default ReportsPage;
