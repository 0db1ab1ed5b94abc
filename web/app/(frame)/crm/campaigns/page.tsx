"use client";

import { CampaignsPage } from "@/inventory-people/crm/CampaignsPage";

export default CampaignsPage;
