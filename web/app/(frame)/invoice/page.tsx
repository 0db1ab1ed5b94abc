"use client";

import { InvoicePage } from "@/documents/invoice/InvoicePage";

export default InvoicePage;
