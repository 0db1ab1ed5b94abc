"use client";

import { DeveloperSharePage } from "@/tools/developers";

export default DeveloperSharePage;
