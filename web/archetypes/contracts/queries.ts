import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { CONTRACTS_KEY, contractKey } from "./model";
import type { BoqItem, Contract, ContractSummary, ProgressStatement } from "./model";

/** Amounts are read by the page itself (text that is no whole number reads as 0). */
const amount = z.string().nullable().optional();
const rate = z.number().nullable().optional();

/** What the list and the contract's header draw into sentences: number, title, employer and progress. */
const summaryMembers = {
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  employer: z.string(),
  amount,
  progress: z.number(),
  overCeiling: z.boolean().nullable().optional(),
  held: amount,
  margin: amount,
  status: z.string(),
};

const statementSchema = wireRecord<ProgressStatement>({
  id: entityId,
  number: textOrNumber,
  date: isoDateText,
  title: z.string().nullable().optional(),
  otherNote: z.string().nullable().optional(),
  status: z.string(),
  quantities: z.array(z.object({ boqItemId: entityId, qty: quantityValue }).passthrough()).nullable().optional(),
});

const boqItemSchema = wireRecord<BoqItem>({
  id: entityId,
  code: z.string().nullable().optional(),
  description: z.string(),
  unit: z.string(),
  qty: quantityValue,
  unitPrice: amount,
});

const contractSchema = wireRecord<Contract>({
  ...summaryMembers,
  retentionBp: rate,
  insuranceBp: rate,
  taxBp: rate,
  advanceRecoveryBp: rate,
  statements: z.array(statementSchema).nullable().optional(),
  boq: z.array(boqItemSchema).nullable().optional(),
  boqTotal: amount,
});

export const contractKeys = { list: CONTRACTS_KEY, one: contractKey };

/** GET /x/contracts: the contracts with their progress and margins. */
export const contractsQuery = () =>
  queryOptions({
    queryKey: contractKeys.list,
    queryFn: () => apiRead(wireList(wireRecord<ContractSummary>(summaryMembers)), "/x/contracts"),
  });

/** GET /x/contracts/{id}: one contract with its statements and bill of quantities. */
export const contractQuery = (id: EntityId) =>
  queryOptions({ queryKey: contractKeys.one(id), queryFn: () => apiRead(contractSchema, `/x/contracts/${id}`) });
