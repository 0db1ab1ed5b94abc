"use client";

import { DeveloperPortalPage } from "@/tools/developers";

export default DeveloperPortalPage;
