export { SimplePage, type SimpleToday } from "./SimplePage";
export { SIMPLE_TODAY_KEY, simpleRecordWritten } from "./queries";
export { simpleMoneyLine, simpleRecordRequest, type SimpleRecordMode } from "./records";
