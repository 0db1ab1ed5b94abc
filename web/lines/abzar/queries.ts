import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { WarrantyCase } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const abzarRmaKeys = { all: ["abzar-rma"] as const };

const warrantyCaseSchema = wireRecord<WarrantyCase>({
  id: entityId,
  number: z.number(),
  customer: z.string(),
  item: z.string(),
  serial: z.string(),
  problem: z.string(),
  status: z.enum(["received", "sent", "returned", "delivered", "rejected"]),
  statusLabel: z.string(),
  agent: z.string(),
  daysAtAgent: z.number(),
  resultLabel: z.string(),
  next: z.array(z.enum(["received", "sent", "returned", "delivered", "rejected"])),
});

/** The warranty cases. */
export const abzarRmaQuery = () => queryOptions({ queryKey: abzarRmaKeys.all, queryFn: () => apiRead(wireList(warrantyCaseSchema), "/abzar/rma") });
