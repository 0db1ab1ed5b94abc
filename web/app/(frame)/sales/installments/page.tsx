"use client";

import { InstallmentsPage } from "@/documents/installments";

export default InstallmentsPage;
