"use client";

import { ClubPage } from "@/inventory-people/crm";

export default ClubPage;
