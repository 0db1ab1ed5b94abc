import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Amount, DealType, EstateBoard, EstateFile, EstateMatch, EstateRenewal, EstateSeeker } from "./model";

/** Keys of this line's answers; `all` reaches every one of them. */
export const estateBoardKeys = { all: ["estate-board"] as const };

const estateRenewalSchema = wireRecord<EstateRenewal>({
  id: entityId,
  title: z.string(),
  lessor: z.string(),
  tenant: z.string(),
  endsAt: z.string(),
  daysLeft: z.number(),
  deposit: rialText,
  rent: rialText,
  reminded: z.boolean(),
});
const estateMatchSchema = wireRecord<EstateMatch>({
  fileId: entityId,
  number: z.string(),
  title: z.string(),
  district: z.string().nullable(),
  score: z.number(),
});
const estateSeekerSchema = wireRecord<EstateSeeker>({
  id: entityId,
  person: z.string(),
  dealType: z.enum(["sale", "rent"]),
  propertyType: z.string().nullable(),
  maxPrice: rialText.nullable().optional(),
  maxDeposit: rialText.nullable().optional(),
  maxRent: rialText.nullable().optional(),
  minArea: z.number().nullable().optional(),
  districts: z.array(z.string()),
  matches: wireList(estateMatchSchema),
});
const estateFileSchema = wireRecord<EstateFile>({
  id: entityId,
  number: z.string(),
  title: z.string(),
  dealType: z.enum(["sale", "rent"]),
  typeLabel: z.string(),
  district: z.string().nullable(),
  areaM2: z.number(),
  rooms: z.number(),
  price: rialText.nullable().optional(),
  deposit: rialText.nullable().optional(),
  rent: rialText.nullable().optional(),
  owner: z.string(),
  features: z.array(z.string()),
});
const estateBoardSchema = wireRecord<EstateBoard>({
  renewals: wireList(estateRenewalSchema),
  seekers: wireList(estateSeekerSchema),
  files: wireList(estateFileSchema),
});

/** The estate board: rent contracts near their end, the seekers with their matches, and the files. */
export const estateBoardQuery = () => queryOptions({ queryKey: estateBoardKeys.all, queryFn: () => apiRead(estateBoardSchema, "/amlak/board") });

/**
 * A property file: its owner, deal and property type, title, area, rooms,
 * floor, year built and features, with the district and the amounts of its
 * deal (`price`, or `deposit` and `rent`) only when given.
 */
export type EstateFileBody = Record<string, unknown>;

/** POST /amlak/files: a property file is opened; the answer carries its number. */
export async function createEstateFile(qc: QueryClient, body: EstateFileBody): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>("/amlak/files", { method: "POST", body });
  await invalidateAfterWrite(qc, estateBoardKeys.all);
  return answer;
}

/** A seeker: who, the deal and property wanted, the most they pay, the least area, the districts and features. */
export interface SeekerBody {
  personId: string;
  dealType: DealType;
  propertyType: string | null;
  maxPrice: Amount | null;
  maxDeposit: Amount | null;
  maxRent: Amount | null;
  minArea: number | null;
  districts: string[];
  features: string[];
}

/** POST /amlak/seekers: a seeker is registered. */
export async function createSeeker(qc: QueryClient, body: SeekerBody): Promise<void> {
  await apiRequest("/amlak/seekers", { method: "POST", body });
  await invalidateAfterWrite(qc, estateBoardKeys.all);
}

/** A contract closed on a match: the file, the seeker, the tracking code, the agent's share, and the lease's dates. */
export interface ContractBody {
  fileId: EstateMatch["fileId"];
  seekerId: EstateSeeker["id"];
  trackingCode: string;
  agentId: string | null;
  agentShareBp: number;
  startsAt: string | null;
  endsAt: string | null;
}

/** POST /amlak/contracts: the deal is closed; the answer carries its number and each side's commission. */
export async function closeContract(qc: QueryClient, body: ContractBody): Promise<{ number: string; sellerFee: Amount }> {
  const answer = await apiRequest<{ number: string; sellerFee: Amount }>("/amlak/contracts", { method: "POST", body });
  await invalidateAfterWrite(qc, estateBoardKeys.all);
  return answer;
}

/** POST /amlak/renewals/{id}/remind: the renewal reminders go out by SMS; the answer counts them. */
export async function remindRenewal(qc: QueryClient, id: EstateRenewal["id"]): Promise<{ sent: number }> {
  const answer = await apiRequest<{ sent: number }>(`/amlak/renewals/${encodeURIComponent(String(id))}/remind`, { method: "POST" });
  await invalidateAfterWrite(qc, estateBoardKeys.all);
  return answer;
}
