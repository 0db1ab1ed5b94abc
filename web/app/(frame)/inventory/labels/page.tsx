"use client";

import { LabelsPage } from "@/devices-pos/labels/LabelsPage";

export default LabelsPage;
