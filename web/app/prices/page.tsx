"use client";

import { PricesPage } from "@/tools/public/boards/PricesPage";

export default PricesPage;
