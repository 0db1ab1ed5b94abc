"use client";

import { QuotesPage } from "@/documents/lists";

export default QuotesPage;
