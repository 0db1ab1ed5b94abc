"use client";

import { PricesPage } from "@/tools/public/boards";

export default PricesPage;
