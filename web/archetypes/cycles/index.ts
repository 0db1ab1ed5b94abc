export { CyclesPage } from "./CyclesPage";
export { CYCLE_QTY_RULE, validQuantity, type Cycle, type CycleRow, type CycleEvent } from "./model";
