"use client";

import { AssetsPage } from "@/accounting/assets";

export default AssetsPage;
