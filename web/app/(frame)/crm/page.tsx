"use client";

import { CrmPage } from "@/inventory-people/crm";

export default CrmPage;
