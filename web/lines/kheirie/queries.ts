import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CharityBeneficiary, CharityHub, CharityProject, CharitySponsorship, DonationReceipt } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

export const CHARITY_HUB_KEY = ["charity-hub"] as const;

const charityProjectSchema = wireRecord<CharityProject>({
  id: entityId,
  title: z.string(),
  status: z.string(),
  target: rialText,
  raised: rialText,
  spent: rialText,
  available: rialText,
  progressPct: z.number(),
  spentPct: z.number(),
});

const charityBeneficiarySchema = wireRecord<CharityBeneficiary>({
  id: entityId,
  name: z.string(),
  familySize: z.number(),
  need: z.string(),
  needLabel: z.string(),
  monthlyAid: rialText,
  received: rialText,
  status: z.string(),
});

const charitySponsorshipSchema = wireRecord<CharitySponsorship>({
  id: entityId,
  donor: z.string(),
  donorId: entityId,
  beneficiary: z.string(),
  monthly: rialText,
  paid: rialText,
  arrears: rialText,
  months: z.number(),
});

const donationReceiptSchema = wireRecord<DonationReceipt>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  at: z.string(),
  donor: z.string(),
  purpose: z.string(),
  amount: rialText,
});

const charityHubSchema = wireRecord<CharityHub>({
  projects: wireList(charityProjectSchema),
  beneficiaries: wireList(charityBeneficiarySchema),
  sponsorships: wireList(charitySponsorshipSchema),
  receipts: wireList(donationReceiptSchema),
});

/** GET /kheirie/hub: projects, beneficiaries, sponsorships and the latest receipts. */
export const charityHubQuery = () =>
  queryOptions({ queryKey: CHARITY_HUB_KEY, queryFn: () => apiRead(charityHubSchema, "/kheirie/hub") });

/** Marks the charity's hub stale after a write. */
export const hubWritten = (qc: QueryClient) => invalidateAfterWrite(qc, CHARITY_HUB_KEY);

/** POST /kheirie/donations: a donation received (for a project or a sponsorship, or general), settled with its receipt. */
export const donationRequest = (body: Record<string, unknown>): MoneyRequest => ({ path: "/kheirie/donations", body });

/** Who an aid goes to, and the project it is paid from when one is named. */
export type AidBase = { beneficiaryId: string; projectId: string | null };

/** POST /kheirie/aid: cash aid to a beneficiary, paid (the settlement's own request). */
export const cashAidRequest = (base: AidBase): MoneyRequest => ({ path: "/kheirie/aid", body: base });

/** POST /kheirie/aid: goods given from stock; no money changes hands. */
export async function giveGoodsAid(qc: QueryClient, body: AidBase & { itemId: string | undefined; qty: string }) {
  await apiRequest("/kheirie/aid", { method: "POST", body });
  await hubWritten(qc);
}

/** POST /kheirie/projects: a fundraising project with its target. */
export async function createCharityProject(qc: QueryClient, body: { title: string; target: string }) {
  await apiRequest("/kheirie/projects", { method: "POST", body });
  await hubWritten(qc);
}

/** PUT /kheirie/beneficiaries: a person registered (or updated) as a beneficiary with family size, need and monthly aid. */
export async function saveBeneficiary(qc: QueryClient, body: { personId: string; familySize: number; need: string; monthlyAid: string }) {
  await apiRequest("/kheirie/beneficiaries", { method: "PUT", body });
  await hubWritten(qc);
}

/** POST /kheirie/sponsorships: a donor's monthly sponsorship of a beneficiary. */
export async function createSponsorship(qc: QueryClient, body: { donorId: string; beneficiaryId: string; monthly: string }) {
  await apiRequest("/kheirie/sponsorships", { method: "POST", body });
  await hubWritten(qc);
}

/** `donationRequest` settled, its payment lines under `payments`; `[CHARITY_HUB_KEY]` and the dashboard go stale after it. */
export const donationSettlement = (body: Record<string, unknown>): SettlementWrite => ({ ...donationRequest(body), member: "payments", invalidate: [CHARITY_HUB_KEY] });

/** `cashAidRequest` settled, its payment lines under `payments`; `[CHARITY_HUB_KEY]` and the dashboard go stale after it. */
export const cashAidSettlement = (base: AidBase): SettlementWrite => ({ ...cashAidRequest(base), member: "payments", invalidate: [CHARITY_HUB_KEY] });
