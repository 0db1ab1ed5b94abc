"use client";

import { ItemPage } from "@/inventory-people/items";

export default ItemPage;
