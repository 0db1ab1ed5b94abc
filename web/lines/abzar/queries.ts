import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { WarrantyCase, WarrantyResult, WarrantyStatus } from "./model";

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

/** A tool taken in under warranty: the customer, the item when its serial is not known here, the serial and the fault. */
export interface IntakeBody {
  personId: string;
  itemId: string | null;
  serial: string;
  problem: string;
}

/** POST /abzar/rma: a warranty case is opened; the answer carries its number. */
export async function openWarrantyCase(qc: QueryClient, body: IntakeBody): Promise<{ number: number }> {
  const answer = await apiRequest<{ number: number }>("/abzar/rma", { method: "POST", body });
  await invalidateAfterWrite(qc, abzarRmaKeys.all);
  return answer;
}

/** A case's next step: the agent it goes to when sent, the result when it comes back. */
export interface WarrantyStepBody {
  to: WarrantyStatus;
  agentId: string | null;
  result: WarrantyResult | null;
}

/** POST /abzar/rma/{id}/status: the case moves to its next status. */
export async function moveWarrantyCase(qc: QueryClient, id: string, body: WarrantyStepBody): Promise<void> {
  await apiRequest(`/abzar/rma/${id}/status`, { method: "POST", body });
  await invalidateAfterWrite(qc, abzarRmaKeys.all);
}
