/**
 * The one door to receipt printers, the scale and the camera scanner, whatever
 * hosts the page: the desktop shell, the Android host, or a plain browser.
 */

export type PlatformName = "windows" | "android" | "web";
/**
 * The system the desktop program runs on. The shell answers as platform
 * "windows" on every desktop (the service's contract knows no other), so the
 * screens read the system from the web view itself.
 */
export type DesktopSystem = "windows" | "linux";
export type PrinterKind = "usb" | "network" | "bluetooth";

/** A printer as a host lists it. */
export interface PrinterRecord {
  name: string;
  kind: string;
  address: string;
  [member: string]: unknown;
}

export interface PrinterTarget {
  kind: string;
  address: string;
}

/** Arguments of the shell's print_raw command. */
export interface PrintRawArgs {
  kind: string;
  address: string;
  /**
   * The bytes. Handed to the shell as they are: it posts them to itself
   * without writing out (or even copying into) an array of numbers.
   */
  data: Uint8Array;
}

/** Arguments of the shell's read_scale command. */
export interface ReadScaleArgs {
  port: string;
  baud: number;
}

export type RawBytes = Uint8Array | readonly number[];

export interface PlatformAdapter {
  platform: PlatformName;
  /** Set on the desktop only: the system the window runs on. */
  system?: DesktopSystem;
  listPrinters(): Promise<PrinterRecord[]>;
  printRaw(printer: PrinterTarget, bytes: RawBytes): Promise<void>;
  readScale?(port: string, baud?: number): Promise<string>;
  scanBarcode?(): Promise<string | null>;
}

/** The bridge the desktop shell injects into every page. */
export interface ShellBridge {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
}

interface NativePlugin {
  [call: string]: ((options?: unknown) => Promise<unknown>) | undefined;
}

/** The Android host's global bridge object. */
export interface AndroidHost {
  isNativePlatform(): boolean;
  Plugins: Record<string, NativePlugin | undefined>;
}

declare global {
  interface Window {
    __KELVARO__?: ShellBridge;
    Capacitor?: AndroidHost;
  }
}

export const DEFAULT_SCALE_BAUD = 9600;

export const WEB_PRINT_MESSAGE =
  "چاپ مستقیم در مرورگر پشتیبانی نمی‌شود؛ از نسخه ویندوز/اندروید یا چاپ معمولی استفاده کنید";

/** The shell rejects with plain text; callers get an Error carrying exactly that text. */
function asError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  return new Error(typeof reason === "string" ? reason : String(reason));
}

function shellAdapter(bridge: ShellBridge): PlatformAdapter {
  const call = async <T>(command: string, args: Record<string, unknown>): Promise<T> => {
    try {
      return (await bridge.invoke(command, args)) as T;
    } catch (reason) {
      throw asError(reason);
    }
  };
  return {
    platform: "windows",
    system: desktopSystem(),
    listPrinters: () => call<PrinterRecord[]>("list_printers", {}),
    printRaw: async (printer, bytes) => {
      const data = bytes instanceof Uint8Array ? bytes : Uint8Array.from(bytes);
      const args: PrintRawArgs = { kind: printer.kind, address: printer.address, data };
      await call<unknown>("print_raw", { ...args });
    },
    readScale: (port, baud) => {
      const args: ReadScaleArgs = { port, baud: baud ?? DEFAULT_SCALE_BAUD };
      return call<string>("read_scale", { ...args });
    },
  };
}

/** Linux's web view names X11 or Linux in its user agent; WebView2 names Windows. */
function desktopSystem(): DesktopSystem {
  const agent = typeof navigator === "undefined" ? "" : navigator.userAgent;
  return !/Windows/i.test(agent) && /Linux|X11/i.test(agent) ? "linux" : "windows";
}

function toBase64(bytes: RawBytes): string {
  let binary = "";
  const step = 0x8000;
  for (let i = 0; i < bytes.length; i += step) {
    binary += String.fromCharCode(...Array.from(bytes.slice(i, i + step)));
  }
  return btoa(binary);
}

/** Calls a named native plug-in of the Android host. */
function callPlugin(host: AndroidHost, name: string, method: string, options?: unknown): Promise<unknown> {
  const target = host.Plugins[name] as NativePlugin;
  return (target[method] as (options?: unknown) => Promise<unknown>).call(target, options);
}

function androidAdapter(host: AndroidHost): PlatformAdapter {
  return {
    platform: "android",
    listPrinters: async () => {
      const answer = (await callPlugin(host, "KelvaroPrinter", "list")) as { devices?: PrinterRecord[] } | null;
      return (answer?.devices ?? []).map((device) => ({ ...device, kind: "bluetooth" }));
    },
    printRaw: async (printer, bytes) => {
      await callPlugin(host, "KelvaroPrinter", "print", {
        address: printer.address,
        kind: printer.kind,
        data: toBase64(bytes),
      });
    },
    scanBarcode: async () => {
      const answer = (await callPlugin(host, "BarcodeScanner", "scan")) as {
        barcodes?: { rawValue?: string }[];
      } | null;
      return answer?.barcodes?.[0]?.rawValue ?? null;
    },
  };
}

function webAdapter(): PlatformAdapter {
  return {
    platform: "web",
    listPrinters: async () => [],
    printRaw: async () => {
      throw new Error(WEB_PRINT_MESSAGE);
    },
  };
}

/** The adapter of the current host, built afresh at every call. */
export function getPlatform(): PlatformAdapter {
  if (typeof window !== "undefined") {
    const bridge = window.__KELVARO__;
    if (bridge && typeof bridge.invoke === "function") return shellAdapter(bridge);
    const host = window.Capacitor;
    if (host && typeof host.isNativePlatform === "function" && host.isNativePlatform()) return androidAdapter(host);
  }
  return webAdapter();
}
