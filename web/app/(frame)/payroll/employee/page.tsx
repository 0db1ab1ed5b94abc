"use client";

import { EmployeePage } from "@/inventory-people/payroll/EmployeePage";

export default EmployeePage;
