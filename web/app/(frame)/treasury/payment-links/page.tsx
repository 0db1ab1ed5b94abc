"use client";

import { PaymentLinksPage } from "@/accounting/treasury";

export default PaymentLinksPage;
