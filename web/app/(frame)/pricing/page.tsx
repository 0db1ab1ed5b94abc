"use client";

import { PricingPage } from "@/documents/pricing/PricingPage";

export default PricingPage;
