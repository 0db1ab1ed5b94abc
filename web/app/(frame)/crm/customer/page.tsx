"use client";

import { CustomerPage } from "@/inventory-people/crm/CustomerPage";

export default CustomerPage;
