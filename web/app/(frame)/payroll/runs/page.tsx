"use client";

import { RunsPage } from "@/inventory-people/payroll";

export default RunsPage;
