"use client";

import { MoadianPage } from "@/accounting/tax";

export default MoadianPage;
