export { OrdersPage, NO_CASH_BOX, OPTIC_ORDERS_KEY, OPTIC_RX_KEY } from "./OrdersPage";
export type { OpticOrder, OpticStatus, SavedRx } from "./queries";
export { readRxNumber, onQuarterStep, prescriptionError, readPrescription, lensHint, NEW_RX, type EyeRx, type Prescription, type RxText, type EyeText } from "./rx";
export { OPTIC_CONFIG, OPTIC_DEMO, OPTIC_LINE } from "./config";
