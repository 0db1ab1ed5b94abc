export { DocsPage, kindLabel, type StockDocRow } from "./DocsPage";
export { DocPage } from "./DocPage";
export { CountsPage, CountPage, COUNTS_KEY } from "./CountsPage";
export * from "./model";
