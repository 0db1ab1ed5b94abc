"use client";

import { DisplayPage } from "@/tools/public/boards";

export default DisplayPage;
