"use client";

import { ShiftsPage } from "@/accounting/treasury/ShiftsPage";

export default ShiftsPage;
