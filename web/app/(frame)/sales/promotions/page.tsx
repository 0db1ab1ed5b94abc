"use client";

import { PromotionsPage } from "@/documents/promotions";

export default PromotionsPage;
