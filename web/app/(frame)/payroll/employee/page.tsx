"use client";

import { EmployeePage } from "@/inventory-people/payroll";

export default EmployeePage;
