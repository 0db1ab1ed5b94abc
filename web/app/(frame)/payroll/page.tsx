"use client";

import { EmployeesPage } from "@/inventory-people/payroll/EmployeesPage";

export default EmployeesPage;
