"use client";

import { KardexPage } from "@/inventory-people/stock/KardexPage";

export default KardexPage;
