"use client";

import { AttendancePage } from "@/inventory-people/payroll";

export default AttendancePage;
