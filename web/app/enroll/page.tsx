"use client";

import { EnrollPage } from "@/tools/public/reserve";

export default EnrollPage;
