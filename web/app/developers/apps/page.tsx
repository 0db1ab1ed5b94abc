"use client";

import { DeveloperAppsPage } from "@/tools/developers";

export default DeveloperAppsPage;
