export { PortalPage, PORTAL_TYPE_LABELS, PORTAL_CHEQUE_LABELS, portalTokenKey, balanceLabel, type PortalInfo, type PortalMe, type PortalInvoice } from "./PortalPage";
