"use client";

import { InstallmentsPage } from "@/documents/installments/InstallmentsPage";

export default InstallmentsPage;
