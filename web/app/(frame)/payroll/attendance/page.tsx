"use client";

import { AttendancePage } from "@/inventory-people/payroll/AttendancePage";

export default AttendancePage;
