"use client";

import { MenuPage } from "@/tools/public/boards/MenuPage";

export default MenuPage;
