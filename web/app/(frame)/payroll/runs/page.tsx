"use client";

import { RunsPage } from "@/inventory-people/payroll/RunsPage";

export default RunsPage;
