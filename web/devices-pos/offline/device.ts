import type { PlatformName } from "@/devices-pos/platform";
import type { DeviceId } from "./types";

/** Local-storage key of this installation's id ("kelvaro.device" holds the device settings). */
export const DEVICE_ID_KEY = "kelvaro.deviceId";
/** The id used when local storage is unavailable. */
export const FALLBACK_DEVICE_ID = "browser";

export type HostPlatform = PlatformName;

const DEVICE_ID_PATTERN = /^[0-9a-f]{32}$/;

function randomHexId(): string {
  const uuid =
    typeof globalThis.crypto?.randomUUID === "function"
      ? globalThis.crypto.randomUUID()
      : (() => {
          const b = new Uint8Array(16);
          globalThis.crypto.getRandomValues(b);
          b[6] = (b[6] & 0x0f) | 0x40;
          b[8] = (b[8] & 0x3f) | 0x80;
          return Array.from(b, (x) => x.toString(16).padStart(2, "0")).join("");
        })();
  return uuid.replace(/-/g, "").toLowerCase();
}

/**
 * This installation's id: made once from a random version-4 UUID without its
 * dashes and kept in local storage; "browser" when storage is unavailable.
 */
export function getDeviceId(): DeviceId {
  try {
    const storage = globalThis.localStorage;
    if (!storage) return FALLBACK_DEVICE_ID;
    const stored = storage.getItem(DEVICE_ID_KEY);
    if (stored !== null && DEVICE_ID_PATTERN.test(stored)) return stored;
    const id = randomHexId();
    storage.setItem(DEVICE_ID_KEY, id);
    return id;
  } catch {
    return FALLBACK_DEVICE_ID;
  }
}

const BROWSERS = ["Firefox", "Edg", "Chrome", "Safari"] as const;

/** The device name sent with every pull. */
export function deviceName(platform: HostPlatform, userAgent: string = globalThis.navigator?.userAgent ?? ""): string {
  if (platform === "windows") return "ویندوز";
  if (platform === "android") return "اندروید";
  let best: string | null = null;
  let bestAt = Infinity;
  for (const name of BROWSERS) {
    const at = userAgent.indexOf(`${name}/`);
    if (at >= 0 && at < bestAt) {
      best = name;
      bestAt = at;
    }
  }
  return best ?? "مرورگر";
}

/** The device headers of a pull. */
export function deviceHeaders(deviceId: DeviceId, platform: HostPlatform, userAgent?: string): Record<string, string> {
  return {
    "x-device-id": deviceId,
    "x-device-name": encodeURIComponent(deviceName(platform, userAgent)),
    "x-device-platform": platform,
  };
}
