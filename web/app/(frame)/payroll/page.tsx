"use client";

import { EmployeesPage } from "@/inventory-people/payroll";

export default EmployeesPage;
