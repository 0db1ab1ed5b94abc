"use client";

import { GroupPage } from "@/accounting/statements";

export default GroupPage;
