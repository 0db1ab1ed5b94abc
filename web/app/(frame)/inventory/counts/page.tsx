"use client";

import { CountsPage } from "@/inventory-people/docs/CountsPage";

export default CountsPage;
