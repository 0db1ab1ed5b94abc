export { StatementsPage } from "./StatementsPage";
export { CashFlowPage } from "./CashFlowPage";
export { GroupPage } from "./GroupPage";
export type { CashFlowReport, FinancialStatements, GroupOverview, StatementSection } from "./queries";
