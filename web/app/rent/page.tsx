"use client";

import { RentPage } from "@/tools/public/reserve/RentPage";

export default RentPage;
