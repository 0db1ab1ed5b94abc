export { StatementsPage, type FinancialStatements } from "./StatementsPage";
export { CashFlowPage, type CashFlowReport } from "./CashFlowPage";
export { GroupPage, type GroupOverview } from "./GroupPage";
export { type StatementSection } from "./StatementParts";
