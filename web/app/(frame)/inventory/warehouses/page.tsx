"use client";

import { WarehousesPage } from "@/inventory-people/stock";

export default WarehousesPage;
