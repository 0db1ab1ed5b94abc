"use client";

import { PayrollSettingsPage } from "@/inventory-people/payroll";

export default PayrollSettingsPage;
