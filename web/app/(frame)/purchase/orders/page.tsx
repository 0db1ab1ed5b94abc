"use client";

import { PurchaseOrdersPage } from "@/documents/lists";

export default PurchaseOrdersPage;
