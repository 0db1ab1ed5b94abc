export { SimplePage, SIMPLE_TODAY_KEY, simpleMoneyLine, simpleRecordRequest, type SimpleToday } from "./SimplePage";
