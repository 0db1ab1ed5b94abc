"use client";

import { MenuPage } from "@/tools/public/boards";

export default MenuPage;
