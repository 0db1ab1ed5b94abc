"use client";

import { ShiftsPage } from "@/accounting/treasury";

export default ShiftsPage;
