export { SettingsPage } from "./SettingsPage";
export { tenantUpdate, vatPercentToBp, type SettingsForm } from "./body";
export { ArchetypesCard, chosenArchetypes, lineLabel } from "./ArchetypesCard";
