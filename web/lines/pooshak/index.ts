export { CollectionsPage } from "./CollectionsPage";
export { ExchangePage } from "./ExchangePage";
