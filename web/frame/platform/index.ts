/** The one door to the host (desktop shell, Android host or plain browser): printers, the scale, the camera scanner. */
export {
  getPlatform,
  DEFAULT_SCALE_BAUD,
  WEB_PRINT_MESSAGE,
  type PlatformAdapter,
  type PlatformName,
  type DesktopSystem,
  type PrinterKind,
  type PrinterRecord,
  type PrinterTarget,
  type PrintRawArgs,
  type ReadScaleArgs,
  type RawBytes,
  type ShellBridge,
  type AndroidHost,
} from "./platform";
export { publicBase, publicUrl, inAppWindow, PUBLIC_ADDRESS_MISSING } from "./publicAddress";
