"use client";

import { PayPage } from "@/tools/public/links/PayPage";

export default PayPage;
