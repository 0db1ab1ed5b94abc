export { InstallmentSalePage } from "./InstallmentSalePage";
export { InstallmentsPage } from "./InstallmentsPage";
export * from "./terms";
