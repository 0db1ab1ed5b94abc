"use client";

import { ConsentPage } from "@/tools/developers";

export default ConsentPage;
