"use client";

import { InstallmentSalePage } from "@/documents/installments";

export default InstallmentSalePage;
