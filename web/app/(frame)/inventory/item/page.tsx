"use client";

import { ItemPage } from "@/inventory-people/items/ItemPage";

export default ItemPage;
