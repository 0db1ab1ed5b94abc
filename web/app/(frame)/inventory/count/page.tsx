"use client";

import { CountPage } from "@/inventory-people/docs/CountsPage";

export default CountPage;
