export {
  BuildingFundPage,
  BUILDING_STATEMENT_KEY,
  EXPENSE_CATEGORIES,
  SPLIT_METHODS,
  statementKey,
  type BuildingStatement,
  type BuildingExpense,
} from "./BuildingFundPage";
export { BUILDING_CONFIG, BUILDING_DEMO, BUILDING_LINE } from "./config";
