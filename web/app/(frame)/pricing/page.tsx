"use client";

import { PricingPage } from "@/documents/pricing";

export default PricingPage;
