"use client";

import { PayslipPrintPage } from "@/inventory-people/payroll/PayslipPrintPage";

export default PayslipPrintPage;
