"use client";

import { QuotesPage } from "@/documents/lists/pages";

export default QuotesPage;
