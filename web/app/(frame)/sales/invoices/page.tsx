"use client";

import { SalesInvoicesPage } from "@/documents/lists/pages";

export default SalesInvoicesPage;
