export { BatteryPage, batteryPrice, SAAT_SETTINGS_KEY, SAAT_HISTORY_KEY } from "./BatteryPage";
export type { BatteryJob, SaatSettings } from "./queries";
