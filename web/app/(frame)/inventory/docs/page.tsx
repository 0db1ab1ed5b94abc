"use client";

import { DocsPage } from "@/inventory-people/docs";

export default DocsPage;
