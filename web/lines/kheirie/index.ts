export {
  HubPage,
  CHARITY_HUB_KEY,
  NEED_KINDS,
  type CharityHub,
  type CharityProject,
  type CharityBeneficiary,
  type CharitySponsorship,
  type DonationReceipt,
} from "./HubPage";
export { KHEIRIE_CONFIG, KHEIRIE_DEMO, KHEIRIE_LINE } from "./config";
