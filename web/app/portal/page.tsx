"use client";

import { PortalPage } from "@/tools/public/portal";

export default PortalPage;
