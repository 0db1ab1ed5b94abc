"use client";

import { PayrollSettingsPage } from "@/inventory-people/payroll/SettingsPage";

export default PayrollSettingsPage;
