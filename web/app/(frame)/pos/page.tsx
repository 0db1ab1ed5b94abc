"use client";

import { PosPage } from "@/devices-pos/pos/PosPage";

export default PosPage;
