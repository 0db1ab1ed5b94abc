"use client";

import { TicketsPage } from "@/travel/tickets";

export default TicketsPage;
