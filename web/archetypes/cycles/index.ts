export { CyclesPage } from "./CyclesPage";
export { validQuantity, type Cycle, type CycleRow, type CycleEvent } from "./model";
