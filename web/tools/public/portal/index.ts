export { PortalPage, PORTAL_TYPE_LABELS, PORTAL_CHEQUE_LABELS, portalTokenKey, balanceLabel } from "./PortalPage";
export type { PortalInfo, PortalMe, PortalInvoice } from "./queries";
