export { BrokeragePage } from "./BrokeragePage";
export { previewText } from "./NewDealDialog";
export {
  sideLabels,
  readPercent,
  DEALS_KEY,
  CONSIGN_KEY,
  type Deal,
  type DealRequest,
  type CommissionInvoice,
  type Consignment,
  type ConsignmentRequest,
  type PercentReading,
} from "./model";
