"use client";

import { ConsentPage } from "@/tools/developers/ConsentPage";

export default ConsentPage;
