export * from "./vocabulary";
export { LoansPage, LOANS_KEY } from "./LoansPage";
