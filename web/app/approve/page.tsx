"use client";

import { ApprovePage } from "@/tools/public/links/ApprovePage";

export default ApprovePage;
