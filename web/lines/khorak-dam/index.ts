export { FormulasPage } from "./FormulasPage";
export { WeighPage } from "./WeighPage";
export * from "./model";
