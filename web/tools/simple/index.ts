export { SimplePage, type SimpleToday } from "./SimplePage";
export { SIMPLE_TODAY_KEY } from "./queries";
export { simpleMoneyLine, simpleRecordRequest, type SimpleRecordMode } from "./records";
