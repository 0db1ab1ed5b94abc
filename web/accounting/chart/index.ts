export { AccountsPage, codeDigits } from "./AccountsPage";
export { visibleAccounts, proposeCode } from "./tree";
