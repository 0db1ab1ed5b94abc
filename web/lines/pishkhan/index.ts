export { DeskPage, serviceFee, settlementSteps, PISHKHAN_DAY_KEY, type CounterDay, type CounterTicket } from "./DeskPage";
