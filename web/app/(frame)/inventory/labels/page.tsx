"use client";

import { LabelsPage } from "@/devices-pos/labels";

export default LabelsPage;
