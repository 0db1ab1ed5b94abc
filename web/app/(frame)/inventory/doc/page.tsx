"use client";

import { DocPage } from "@/inventory-people/docs";

export default DocPage;
