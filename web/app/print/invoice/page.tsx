"use client";

import { InvoicePrintPage } from "@/documents/print";

export default InvoicePrintPage;
