"use client";

import { SalesReturnsPage } from "@/documents/lists/pages";

export default SalesReturnsPage;
