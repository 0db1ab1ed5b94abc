"use client";

import { CurrencyPage } from "@/accounting/currency/CurrencyPage";

export default CurrencyPage;
