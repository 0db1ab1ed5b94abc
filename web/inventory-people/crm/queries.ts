import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Campaign, Surveys } from "./CampaignsPage";
import type { GiftCard, LoyaltySettings } from "./ClubPage";
import type { Rfm } from "./CrmPage";
import { customerKeys } from "@/shared/lookups/customers";
import type { Activity, Opportunities } from "./model";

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
