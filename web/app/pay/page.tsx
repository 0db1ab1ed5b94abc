"use client";

import { PayPage } from "@/tools/public/links";

export default PayPage;
