"use client";

import { ItemsPage } from "@/inventory-people/items";

export default ItemsPage;
