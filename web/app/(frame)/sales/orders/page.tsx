"use client";

import { SalesOrdersPage } from "@/documents/lists";

export default SalesOrdersPage;
