"use client";

import { ReportRunnerPage } from "@/accounting/reports";

export default ReportRunnerPage;
