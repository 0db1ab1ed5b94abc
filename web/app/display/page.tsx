"use client";

import { DisplayPage } from "@/tools/public/boards/DisplayPage";

export default DisplayPage;
