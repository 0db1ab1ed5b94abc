"use client";

import { KardexPage } from "@/inventory-people/stock";

export default KardexPage;
