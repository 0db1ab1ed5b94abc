"use client";

import { PettyPage } from "@/accounting/treasury";

export default PettyPage;
