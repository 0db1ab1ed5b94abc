"use client";

import { ChequesPage } from "@/accounting/treasury";

export default ChequesPage;
