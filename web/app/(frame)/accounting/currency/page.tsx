"use client";

import { CurrencyPage } from "@/accounting/currency";

export default CurrencyPage;
