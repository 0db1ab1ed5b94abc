import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CharityBeneficiary, CharityHub, CharityProject, CharitySponsorship, DonationReceipt } from "./model";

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
