"use client";

import { DeveloperPortalPage } from "@/tools/developers/PortalPage";

export default DeveloperPortalPage;
