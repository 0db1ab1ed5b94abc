"use client";

import { ChequesPage } from "@/accounting/treasury/ChequesPage";

export default ChequesPage;
