"use client";

import { PettyPage } from "@/accounting/treasury/PettyPage";

export default PettyPage;
