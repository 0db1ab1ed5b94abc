export { SimplePage, SIMPLE_TODAY_KEY, simpleMoneyLine, type SimpleToday } from "./SimplePage";
