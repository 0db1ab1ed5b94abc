"use client";

import { MyPayrollPage } from "@/inventory-people/payroll";

export default MyPayrollPage;
