"use client";

import { DimensionsPage } from "@/accounting/dimensions";

export default DimensionsPage;
