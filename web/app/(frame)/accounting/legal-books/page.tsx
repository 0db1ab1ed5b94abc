"use client";

import { LegalBooksPage } from "@/accounting/legal/LegalBooksPage";

export default LegalBooksPage;
