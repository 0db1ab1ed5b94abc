"use client";

import { WarehousesPage } from "@/inventory-people/stock/WarehousesPage";

export default WarehousesPage;
