"use client";

import { CustomerPage } from "@/inventory-people/crm";

export default CustomerPage;
