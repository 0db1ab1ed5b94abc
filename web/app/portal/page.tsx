"use client";

import { PortalPage } from "@/tools/public/portal/PortalPage";

export default PortalPage;
