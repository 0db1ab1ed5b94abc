export { MarginPage, PEYMANKARI_MARGIN_KEY } from "./MarginPage";
export type { ContractMargin } from "./queries";
