"use client";

import { ClubPage } from "@/inventory-people/crm/ClubPage";

export default ClubPage;
