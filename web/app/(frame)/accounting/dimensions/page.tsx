"use client";

import { DimensionsPage } from "@/accounting/dimensions/DimensionsPage";

export default DimensionsPage;
