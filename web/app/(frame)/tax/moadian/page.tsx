"use client";

import { MoadianPage } from "@/accounting/tax/MoadianPage";

export default MoadianPage;
