"use client";

import { InvoicePage } from "@/documents/invoice";

export default InvoicePage;
