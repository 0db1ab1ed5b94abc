"use client";

import { EnrollPage } from "@/tools/public/reserve/EnrollPage";

export default EnrollPage;
