"use client";

import { ItemsPage } from "@/inventory-people/items/ItemsPage";

export default ItemsPage;
