"use client";

import { CampaignsPage } from "@/inventory-people/crm";

export default CampaignsPage;
