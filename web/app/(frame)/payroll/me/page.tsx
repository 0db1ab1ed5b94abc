"use client";

import { MyPayrollPage } from "@/inventory-people/payroll/MyPayrollPage";

export default MyPayrollPage;
