export { MigrationPage, type MigrationRunResult, type ReconciliationRow } from "./MigrationPage";
export * from "./config";
