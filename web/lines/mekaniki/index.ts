export { EstimatesPage } from "./EstimatesPage";
export { SharesPage } from "./SharesPage";
export { MEKANIKI_CONFIG, MEKANIKI_DEMO, MEKANIKI_LINE } from "./config";
export {
  BODY_ACTIONS,
  BODY_PANELS,
  bodyRate,
  estimateLineAmount,
  estimateLineBody,
  type BodyAction,
  type BodyPanel,
  type BodyRates,
  type EstimateLine,
  type GarageEstimate,
  type MechanicShare,
} from "./model";
