export { MarginPage, PEYMANKARI_MARGIN_KEY, type ContractMargin } from "./MarginPage";
