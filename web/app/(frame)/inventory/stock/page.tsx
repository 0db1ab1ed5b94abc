"use client";

import { StockPage } from "@/inventory-people/stock";

export default StockPage;
