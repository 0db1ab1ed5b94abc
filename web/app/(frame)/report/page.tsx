"use client";

import { ReportRunnerPage } from "@/accounting/reports/ReportsPage";

export default ReportRunnerPage;
