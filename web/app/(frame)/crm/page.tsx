"use client";

import { CrmPage } from "@/inventory-people/crm/CrmPage";

export default CrmPage;
