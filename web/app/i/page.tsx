"use client";

import { PublicInvoicePage } from "@/tools/public/links/PublicInvoicePage";

export default PublicInvoicePage;
