export { FARSH_CONFIG, FARSH_DEMO, FARSH_LINE } from "./config";
export {
  RUG_MATERIALS,
  RUG_WASH_SERVICES,
  RUG_WASH_STATUSES,
  RUG_SIZE_REFUSED,
  groupedNumber,
  pricePerM2,
  rugArea,
  rugMarketSize,
  rugSalePrice,
  type RugWashService,
  type RugWashStatus,
} from "./model";
export { RugsPage } from "./RugsPage";
export { WashPage } from "./WashPage";
export type { Rug, RugWash, RugWashRates } from "./shared";
