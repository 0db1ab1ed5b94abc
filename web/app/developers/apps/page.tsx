"use client";

import { DeveloperAppsPage } from "@/tools/developers/AppsPage";

export default DeveloperAppsPage;
