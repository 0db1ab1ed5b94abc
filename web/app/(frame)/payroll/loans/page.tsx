"use client";

import { LoansPage } from "@/inventory-people/payroll";

export default LoansPage;
