"use client";

import { CountsPage } from "@/inventory-people/docs";

export default CountsPage;
