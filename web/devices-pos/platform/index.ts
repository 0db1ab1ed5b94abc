/** The host adapter lives in the frame; the device pages take it from here with their own settings. */
export * from "@/frame/platform";
export {
  loadDeviceSettings,
  saveDeviceSettings,
  DEVICE_SETTINGS_KEY,
  type DeviceSettings,
  type PrinterSettings,
  type PaperWidth,
} from "./settings";
export { normalizeWeightText, parseScaleKg, SCALE_NO_NUMBER } from "./scale";
export { ScaleWeightField, type ScaleWeightFieldProps } from "./ScaleWeightField";
