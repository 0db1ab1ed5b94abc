"use client";

import { PurchaseReturnsPage } from "@/documents/lists";

export default PurchaseReturnsPage;
