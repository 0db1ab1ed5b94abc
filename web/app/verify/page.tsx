"use client";

import { VerifyPage } from "@/tools/public/links";

export default VerifyPage;
