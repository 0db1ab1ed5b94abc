export * from "./model";
export { OpportunityDialog } from "./OpportunityDialog";
export { CrmPage, useOpportunities } from "./CrmPage";
export { CustomerPage, activityBody, maskedGift, type CustomerSummary } from "./CustomerPage";
export { CampaignsPage, audienceOf, messageParts, SEGMENT_LABELS, CAMPAIGNS_KEY, SURVEYS_KEY, type Audience } from "./CampaignsPage";
export { ClubPage, returnRate, giftVoidable, GIFT_STATUS, LOYALTY_KEY, GIFT_CARDS_KEY, type GiftCard, type LoyaltySettings } from "./ClubPage";
