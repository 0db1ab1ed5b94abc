"use client";

import { PersonsPage } from "@/inventory-people/persons/PersonsPage";

export default PersonsPage;
