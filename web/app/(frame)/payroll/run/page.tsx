"use client";

import { RunPage } from "@/inventory-people/payroll/RunPage";

export default RunPage;
