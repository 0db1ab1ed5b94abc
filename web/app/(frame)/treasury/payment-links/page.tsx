"use client";

import { PaymentLinksPage } from "@/accounting/treasury/PaymentLinksPage";

export default PaymentLinksPage;
