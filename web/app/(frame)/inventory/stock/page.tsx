"use client";

import { StockPage } from "@/inventory-people/stock/StockPage";

export default StockPage;
