export { TintPage, RANG_FORMULAS_KEY, type TintFormula, type MixDocument } from "./TintPage";
