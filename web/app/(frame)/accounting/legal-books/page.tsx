"use client";

import { LegalBooksPage } from "@/accounting/legal";

export default LegalBooksPage;
