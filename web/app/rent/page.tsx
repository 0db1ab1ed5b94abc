"use client";

import { RentPage } from "@/tools/public/reserve";

export default RentPage;
