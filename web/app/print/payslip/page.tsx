"use client";

import { PayslipPrintPage } from "@/inventory-people/payroll";

export default PayslipPrintPage;
