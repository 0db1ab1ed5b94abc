"use client";

import { PurchaseInvoicesPage } from "@/documents/lists";

export default PurchaseInvoicesPage;
