export { SlotsPage, slotPhase, type PoolSlot } from "./SlotsPage";
