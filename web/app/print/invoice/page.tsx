"use client";

import { InvoicePrintPage } from "@/documents/print/InvoicePrintPage";

export default InvoicePrintPage;
