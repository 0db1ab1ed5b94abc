"use client";

import { TicketsPage } from "@/travel/tickets/TicketsPage";

export default TicketsPage;
