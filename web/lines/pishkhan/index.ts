export { DeskPage, serviceFee, settlementSteps, PISHKHAN_DAY_KEY } from "./DeskPage";
export type { CounterDay, CounterTicket } from "./queries";
