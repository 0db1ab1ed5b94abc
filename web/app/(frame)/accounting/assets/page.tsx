"use client";

import { AssetsPage } from "@/accounting/assets/AssetsPage";

export default AssetsPage;
