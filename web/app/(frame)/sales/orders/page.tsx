"use client";

import { SalesOrdersPage } from "@/documents/lists/pages";

export default SalesOrdersPage;
