export { SettingsPage } from "./SettingsPage";
export { tenantUpdate, vatPercentToBp, type SettingsForm } from "./body";
