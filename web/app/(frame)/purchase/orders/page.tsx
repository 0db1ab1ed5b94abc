"use client";

import { PurchaseOrdersPage } from "@/documents/lists/pages";

export default PurchaseOrdersPage;
