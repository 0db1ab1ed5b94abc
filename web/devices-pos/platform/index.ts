export {
  getPlatform,
  DEFAULT_SCALE_BAUD,
  WEB_PRINT_MESSAGE,
  type PlatformAdapter,
  type PlatformName,
  type PrinterKind,
  type PrinterRecord,
  type PrinterTarget,
  type PrintRawArgs,
  type ReadScaleArgs,
  type RawBytes,
  type ShellBridge,
  type AndroidHost,
} from "@/frame/platform";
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
