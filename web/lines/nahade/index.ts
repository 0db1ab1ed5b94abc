export { RxPage } from "./RxPage";
export { SeasonPage } from "./SeasonPage";
export { openDuesTotal, rxBadge, saleNotice, sellable, MAX_RX_ROWS, type FarmerFile, type PesticideRx, type RxLine, type HarvestDue } from "./model";
