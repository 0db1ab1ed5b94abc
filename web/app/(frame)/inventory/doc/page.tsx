"use client";

import { DocPage } from "@/inventory-people/docs/DocPage";

export default DocPage;
