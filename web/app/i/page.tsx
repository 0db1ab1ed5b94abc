"use client";

import { PublicInvoicePage } from "@/tools/public/links";

export default PublicInvoicePage;
