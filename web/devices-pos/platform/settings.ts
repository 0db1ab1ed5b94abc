/** Hardware settings of this installation, kept in local storage only. */

export type PaperWidth = "80" | "58";

export interface PrinterSettings {
  /** "usb": a spooler printer; "network": raw TCP; "bluetooth": a printer paired with the Android host. */
  kind: "usb" | "network" | "bluetooth";
  /** Spooler name, IP address with optional ":port", or the device address; empty until chosen. */
  address: string;
  paper: PaperWidth;
}

export interface DeviceSettings {
  /** Absent: this installation has no thermal printer. */
  printer?: PrinterSettings;
  autoPrint?: boolean;
  openDrawerOnCash?: boolean;
  /** Serial port of the scale, such as "COM3"; absent when blank. */
  scalePort?: string;
  /** Baud rate of the scale; 9600 is sent when absent. */
  scaleBaud?: number;
}

export const DEVICE_SETTINGS_KEY = "kelvaro.device";

/** The stored settings; empty when nothing is stored, storage fails or the text is not a JSON object. */
export function loadDeviceSettings(): DeviceSettings {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(DEVICE_SETTINGS_KEY) ?? "{}");
    if (value === null || typeof value !== "object" || Array.isArray(value)) return {};
    return value as DeviceSettings;
  } catch {
    return {};
  }
}

/** Stores the settings as JSON (undefined members are left out); a storage failure is ignored. */
export function saveDeviceSettings(settings: DeviceSettings): void {
  try {
    localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify(settings));
  } catch {
    // No storage: the settings last only as long as the page's own state.
  }
}
