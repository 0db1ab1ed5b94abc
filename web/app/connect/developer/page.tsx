"use client";

import { DeveloperSharePage } from "@/tools/developers/SharePage";

export default DeveloperSharePage;
