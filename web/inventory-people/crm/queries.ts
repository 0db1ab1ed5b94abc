import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { customerKeys } from "@/shared/lookups/customers";
import type { MoneyRequest } from "@/shared/settlement/useMoneySubmission";
import type { activityBody, Activity, Audience, Campaign, GiftCard, LoyaltySettings, Opportunities, opportunityBody, Rfm, Surveys } from "./model";

const text = z.string();

const activityListSchema = wireList(wireRecord<Activity>({ id: entityId, kind: text, subject: text }));
const opportunitiesSchema = wireRecord<Opportunities>({
  items: z.array(z.object({ id: entityId, title: text, stage: text, amount: rialText }).passthrough()),
});
const rfmSchema = wireRecord<Rfm>({
  segments: z.array(z.object({ key: text, title: text }).passthrough()),
  customers: z.array(z.object({ personId: entityId }).passthrough()),
});
const campaignListSchema = wireList(wireRecord<Campaign>({ id: entityId, name: text }));
const surveysSchema = wireRecord<Surveys>({ items: z.array(z.object({ id: entityId }).passthrough()) });
const previewSchema = wireRecord<CampaignPreview>({ count: z.number(), sample: z.array(z.object({ name: text }).passthrough()) });
const loyaltySettingsSchema = wireRecord<LoyaltySettings>({ enabled: z.boolean() });
const memberListSchema = wireList(wireRecord<LoyaltyMember>({ id: entityId, displayName: text, points: z.number() }));
const giftCardListSchema = wireList(wireRecord<GiftCard>({ id: entityId, code: text, status: text }));

/** How many a campaign's audience reaches, with a few of their names. */
export interface CampaignPreview {
  count: number;
  sample: { name: string }[];
}

export interface LoyaltyMember {
  id: string;
  displayName: string;
  mobile: string | null;
  points: number;
}

/**
 * The keys of the customer-relations pages. Each family is an array whose
 * first member is the family's name, so `[family]` reaches all of it.
 */
export const crmKeys = {
  activities: ["crm-activities"] as const,
  myActivities: ["crm-activities", "mine"] as const,
  personActivities: (personId: string) => ["crm-activities", "person", personId] as const,
  opportunities: ["crm-opportunities"] as const,
  rfm: (months: number) => ["crm-rfm", months] as const,
  ...customerKeys,
  campaigns: ["crm-campaigns"] as const,
  surveys: ["crm-surveys"] as const,
  campaignPreview: (audience: unknown) => ["crm-campaign-preview", audience] as const,
  loyalty: ["crm-loyalty"] as const,
  loyaltySettings: ["crm-loyalty", "settings"] as const,
  loyaltyMembers: ["crm-loyalty", "members"] as const,
  giftCards: ["crm-gift-cards"] as const,
};

/** The open follow-ups of the signed-in user. */
export const myActivitiesQuery = () =>
  queryOptions({
    queryKey: crmKeys.myActivities,
    queryFn: () => apiRead(activityListSchema, "/crm/activities", { query: { mine: "1", open: "1" } }),
  });

/** Every activity with one person. */
export const personActivitiesQuery = (personId: string) =>
  queryOptions({
    queryKey: crmKeys.personActivities(personId),
    queryFn: () => apiRead(activityListSchema, "/crm/activities", { query: { personId } }),
  });

export const opportunitiesQuery = () =>
  queryOptions({ queryKey: crmKeys.opportunities, queryFn: () => apiRead(opportunitiesSchema, "/crm/opportunities") });

/** The customers by recency, frequency and money over the last `months`. */
export const rfmQuery = (months: number) =>
  queryOptions({ queryKey: crmKeys.rfm(months), queryFn: () => apiRead(rfmSchema, "/crm/rfm", { query: { months } }) });

export { customerQuery, invoiceCreditsQuery, type CustomerCredit } from "@/shared/lookups/customers";

export const campaignsQuery = () =>
  queryOptions({ queryKey: crmKeys.campaigns, queryFn: () => apiRead(campaignListSchema, "/crm/campaigns") });

export const surveysQuery = () => queryOptions({ queryKey: crmKeys.surveys, queryFn: () => apiRead(surveysSchema, "/crm/surveys") });

/** Who a campaign's audience reaches (asked again as the audience changes). */
export const campaignPreviewQuery = (audience: unknown) =>
  queryOptions({
    queryKey: crmKeys.campaignPreview(audience),
    queryFn: () => apiRead(previewSchema, "/crm/campaigns/preview", { method: "POST", body: audience }),
  });

export const loyaltySettingsQuery = () =>
  queryOptions({ queryKey: crmKeys.loyaltySettings, queryFn: () => apiRead(loyaltySettingsSchema, "/crm/loyalty/settings") });

export const loyaltyMembersQuery = () =>
  queryOptions({ queryKey: crmKeys.loyaltyMembers, queryFn: () => apiRead(memberListSchema, "/crm/loyalty/members") });

export const giftCardsQuery = () =>
  queryOptions({ queryKey: crmKeys.giftCards, queryFn: () => apiRead(giftCardListSchema, "/crm/gift-cards") });

/** What a campaign sends: its name, who it goes to and the message. */
export interface CampaignBody {
  name: string;
  audience: Audience;
  text: string;
}

/** POST /crm/campaigns: sends the campaign's messages now; the campaigns go stale. Answers how many were sent. */
export async function sendCampaign(qc: QueryClient, body: CampaignBody): Promise<{ sent: number }> {
  const a = await apiRequest<{ sent: number }>("/crm/campaigns", { method: "POST", body });
  await invalidateAfterWrite(qc, crmKeys.campaigns);
  return a;
}

/** What the loyalty club's settings send. */
export interface LoyaltySettingsBody {
  enabled: boolean;
  earnPer: string;
  pointValue: string;
  minRedeem: number;
}

/** PUT /crm/loyalty/settings; the club's settings and members go stale. */
export async function saveLoyaltySettings(qc: QueryClient, body: LoyaltySettingsBody): Promise<void> {
  await apiRequest("/crm/loyalty/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, crmKeys.loyalty);
}

/** POST /crm/gift-cards/{id}/void: the unspent card is cancelled and its money returned; the cards go stale. */
export async function voidGiftCard(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/crm/gift-cards/${id}/void`, { method: "POST" });
  await invalidateAfterWrite(qc, crmKeys.giftCards);
}

/** One line of money received (cash box, bank or card reader, and its amount) with a gift card sale or a wallet top-up. */
type PayoutLine = Record<string, unknown> & { amount: string };

/** What a gift card sale sends, without its key. */
export interface GiftCardSaleBody {
  amount: string;
  expiresAt: string | null;
  personId: string | null;
  date: string;
  lines: PayoutLine[];
}

/** POST /crm/gift-cards, sent with a key: sells a card; answers its code and amount. */
export const giftCardSaleRequest = (body: GiftCardSaleBody): MoneyRequest => ({ path: "/crm/gift-cards", body: { ...body } });

/** After a gift card sale: the cards go stale. */
export const giftCardsSold = (qc: QueryClient) => invalidateAfterWrite(qc, crmKeys.giftCards);

/** What a wallet top-up sends, without its key. */
export interface WalletTopUpBody {
  personId: string;
  date: string;
  lines: PayoutLine[];
}

/** POST /crm/wallet/topup, sent with a key: money into a customer's wallet. */
export const walletTopUpRequest = (body: WalletTopUpBody): MoneyRequest => ({ path: "/crm/wallet/topup", body: { ...body } });

/** After a top-up: the customer's summary (its wallet) goes stale. */
export const walletToppedUp = (qc: QueryClient, personId: string) => invalidateAfterWrite(qc, crmKeys.customer(personId));

/** PATCH /crm/activities/{id} with `{ done: true }`: a follow-up is done; the activities go stale. */
export async function completeActivity(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/crm/activities/${id}`, { method: "PATCH", body: { done: true } });
  await invalidateAfterWrite(qc, crmKeys.activities);
}

/** POST /crm/activities: logs a call, meeting, note or task with a person; the activities go stale. */
export async function createActivity(qc: QueryClient, body: ReturnType<typeof activityBody>): Promise<void> {
  await apiRequest("/crm/activities", { method: "POST", body });
  await invalidateAfterWrite(qc, crmKeys.activities);
}

/** What a points adjustment sends: points to add (negative to take away), why, and a description. */
export interface PointsAdjustBody {
  personId: string;
  points: number;
  kind: string;
  description: string;
}

/** POST /crm/loyalty/adjust: adds or takes away a customer's points; the customer's summary goes stale. */
export async function adjustPoints(qc: QueryClient, body: PointsAdjustBody): Promise<void> {
  await apiRequest("/crm/loyalty/adjust", { method: "POST", body });
  await invalidateAfterWrite(qc, crmKeys.customer(body.personId));
}

/**
 * PUT /crm/opportunities/{id} for an opportunity that exists (`id`), POST
 * /crm/opportunities for a new one; the opportunities and the activities
 * (a stage change is logged as one) go stale.
 */
export async function saveOpportunity(qc: QueryClient, id: string | null, body: ReturnType<typeof opportunityBody>): Promise<void> {
  if (id) await apiRequest(`/crm/opportunities/${id}`, { method: "PUT", body });
  else await apiRequest("/crm/opportunities", { method: "POST", body });
  await invalidateAfterWrite(qc, crmKeys.opportunities, crmKeys.activities);
}
