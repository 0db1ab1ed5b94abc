"use client";

import { ApprovePage } from "@/tools/public/links";

export default ApprovePage;
