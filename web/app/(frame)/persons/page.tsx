"use client";

import { PersonsPage } from "@/inventory-people/persons";

export default PersonsPage;
