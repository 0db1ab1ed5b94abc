export { BudgetsPage } from "./BudgetsPage";
export { evenSplit, budgetAccounts, usedText, varianceIsBad } from "./model";
