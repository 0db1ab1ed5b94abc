"use client";

import { VerifyPage } from "@/tools/public/links/VerifyPage";

export default VerifyPage;
