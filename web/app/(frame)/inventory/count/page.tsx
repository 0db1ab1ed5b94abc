"use client";

import { CountPage } from "@/inventory-people/docs";

export default CountPage;
