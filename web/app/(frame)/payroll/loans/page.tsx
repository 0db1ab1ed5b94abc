"use client";

import { LoansPage } from "@/inventory-people/payroll/LoansPage";

export default LoansPage;
