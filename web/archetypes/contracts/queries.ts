import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, isoDateText, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { CONTRACTS_KEY, contractKey, contractWriteKeys } from "./model";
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

/** After a contract's write: the contract and the list of contracts, and the dashboard. */
export const contractWritten = (qc: QueryClient, id: EntityId) => invalidateAfterWrite(qc, ...contractWriteKeys(id));

/** Body of a new contract: amounts in whole rials, the rates in basis points. */
export interface NewContractBody {
  title: string;
  personId: EntityId;
  itemId: EntityId;
  amount: string;
  startsAt: string;
  endsAt: string | null;
  retentionBp: number;
  insuranceBp: number;
  taxBp: number;
  advanceRecoveryBp: number;
}

/** POST /x/contracts: a new contract; the answer carries its id. */
export async function createContract(qc: QueryClient, body: NewContractBody): Promise<{ id: string }> {
  const answer = await apiRequest<{ id: string }>("/x/contracts", { method: "POST", body });
  await invalidateAfterWrite(qc, CONTRACTS_KEY);
  return answer;
}

/**
 * Body of a progress statement: its date, and either the quantities done of
 * the bill of quantities or the cumulative amount; the title, other
 * deductions and their note only when given.
 */
export type StatementBody = { date: string } & Record<string, unknown>;

/** POST /x/contracts/{id}/statements: a progress statement recorded, awaiting approval. */
export async function addStatement(qc: QueryClient, id: EntityId, body: StatementBody): Promise<void> {
  await apiRequest(`/x/contracts/${id}/statements`, { method: "POST", body });
  await contractWritten(qc, id);
}

/**
 * POST /x/contracts/statements/{id}/approve, under the settlement's key: the
 * statement approved and its invoice issued, at the amount the employer
 * approved when it differs (`approvedCumulative`).
 */
export const approveStatementRequest = (statement: ProgressStatement, approvedCumulative?: string): MoneyRequest => ({
  path: `/x/contracts/statements/${statement.id}/approve`,
  body: approvedCumulative === undefined ? {} : { approvedCumulative },
});

/** POST /x/contracts/statements/{id}/void, no body: the statement voided. */
export async function voidStatement(qc: QueryClient, contractId: EntityId, statementId: EntityId): Promise<void> {
  await apiRequest(`/x/contracts/statements/${statementId}/void`, { method: "POST" });
  await contractWritten(qc, contractId);
}

/** The path of an advance received on the contract (the settlement posts it with its payments). */
export const advancePath = (id: EntityId) => `/x/contracts/${id}/advance`;

/** POST /x/contracts/{id}/status: the contract moved to another status. */
export async function setContractStatus(qc: QueryClient, id: EntityId, status: string): Promise<void> {
  await apiRequest(`/x/contracts/${id}/status`, { method: "POST", body: { status } });
  await contractWritten(qc, id);
}

/** POST /x/contracts/{id}/release: part or all of the retention held released on a date. */
export async function releaseRetention(qc: QueryClient, id: EntityId, body: { amount: string; date: string; note: string }): Promise<void> {
  await apiRequest(`/x/contracts/${id}/release`, { method: "POST", body });
  await contractWritten(qc, id);
}

/** One line of the bill of quantities as sent: quantity as decimal text, unit price in whole rials. */
export interface BoqLineBody {
  code: string;
  description: string;
  unit: string;
  qty: string;
  unitPrice: string;
}

/** POST /x/contracts/{id}/boq: the bill of quantities replaced by these lines. */
export async function saveBoq(qc: QueryClient, id: EntityId, items: BoqLineBody[]): Promise<void> {
  await apiRequest(`/x/contracts/${id}/boq`, { method: "POST", body: { items } });
  await contractWritten(qc, id);
}

/** The path of a contract's costs: materials issued here, other costs paid through the settlement. */
export const costsPath = (id: EntityId) => `/x/contracts/${id}/costs`;

/** POST /x/contracts/{id}/costs {kind: "material"}: materials issued from stock to the contract. */
export async function issueMaterials(qc: QueryClient, id: EntityId, lines: { itemId: EntityId; qty: string }[]): Promise<void> {
  await apiRequest(costsPath(id), { method: "POST", body: { kind: "material", lines } });
  await contractWritten(qc, id);
}

/** A cost of the project paid now, settled: the payment lines under `payments`; the contract goes stale after it. */
export const projectCostSettlement = (id: EntityId, accountId: EntityId, description: string): SettlementWrite => ({ path: costsPath(id), body: { kind: "expense", accountId, description }, member: "payments", invalidate: contractWriteKeys(id) });

/** The employer's advance received, settled: the lines under `payments`; the contract goes stale after it. */
export const advanceSettlement = (id: EntityId, amount: bigint, date: string): SettlementWrite => ({
  path: advancePath(id),
  body: { amount: amount.toString(), date },
  member: "payments",
  invalidate: contractWriteKeys(id),
});
