"use client";

import { PromotionsPage } from "@/documents/promotions/PromotionsPage";

export default PromotionsPage;
