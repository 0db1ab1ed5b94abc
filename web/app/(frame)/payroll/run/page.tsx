"use client";

import { RunPage } from "@/inventory-people/payroll";

export default RunPage;
