"use client";

import { PurchaseInvoicesPage } from "@/documents/lists/pages";

export default PurchaseInvoicesPage;
