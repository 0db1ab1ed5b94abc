"use client";

import { SalesInvoicesPage } from "@/documents/lists";

export default SalesInvoicesPage;
