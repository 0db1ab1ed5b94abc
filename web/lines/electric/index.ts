export { CablePage, cableTotal, suggestionText } from "./CablePage";
export type { CableChoice, CableSuggestion } from "./CablePage";
