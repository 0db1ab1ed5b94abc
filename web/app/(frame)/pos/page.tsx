"use client";

import { PosPage } from "@/devices-pos/pos";

export default PosPage;
