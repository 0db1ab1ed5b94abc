export * from "./model";
export { CrmPage, useOpportunities } from "./CrmPage";
export { CustomerPage, activityBody, maskedGift, type CustomerSummary } from "./CustomerPage";
