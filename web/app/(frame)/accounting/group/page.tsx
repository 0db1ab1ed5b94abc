"use client";

import { GroupPage } from "@/accounting/statements/GroupPage";

export default GroupPage;
