"use client";

import { SalesReturnsPage } from "@/documents/lists";

export default SalesReturnsPage;
