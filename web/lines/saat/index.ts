export { BatteryPage, batteryPrice, SAAT_ITEMS_KEY, SAAT_SETTINGS_KEY, SAAT_HISTORY_KEY, type BatteryJob, type SaatSettings } from "./BatteryPage";
