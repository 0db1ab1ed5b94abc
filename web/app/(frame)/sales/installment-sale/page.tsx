"use client";

import { InstallmentSalePage } from "@/documents/installments/InstallmentSalePage";

export default InstallmentSalePage;
