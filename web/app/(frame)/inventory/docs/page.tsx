"use client";

import { DocsPage } from "@/inventory-people/docs/DocsPage";

export default DocsPage;
