export { DocsPage, type StockDocRow } from "./DocsPage";
export { kindLabel } from "./model";
export { DocPage } from "./DocPage";
export { CountsPage, CountPage, COUNTS_KEY } from "./CountsPage";
export * from "./model";
