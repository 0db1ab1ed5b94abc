"use client";

import { PurchaseReturnsPage } from "@/documents/lists/pages";

export default PurchaseReturnsPage;
