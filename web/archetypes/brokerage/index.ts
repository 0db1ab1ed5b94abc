export { BrokeragePage } from "./BrokeragePage";
export { previewText } from "./NewDealDialog";
export {
  sideLabels,
  DEALS_KEY,
  CONSIGN_KEY,
  type Deal,
  type DealRequest,
  type CommissionInvoice,
  type Consignment,
  type ConsignmentRequest,
} from "./model";
