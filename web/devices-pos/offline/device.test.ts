import { afterEach, describe, expect, it, vi } from "vitest";
import { DEVICE_ID_KEY, deviceHeaders, deviceName, getDeviceId } from "./device";

afterEach(() => vi.restoreAllMocks());

describe("device id", () => {
  it("is made once, 32 lower-case hex characters, and kept under its own key", () => {
    const id = getDeviceId();
    expect(id).toMatch(/^[0-9a-f]{32}$/);
    expect(getDeviceId()).toBe(id);
    expect(localStorage.getItem(DEVICE_ID_KEY)).toBe(id);
    expect(localStorage.getItem("kelvaro.device")).toBeNull();
  });

  it('is "browser" when local storage fails', () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(getDeviceId()).toBe("browser");
  });
});

describe("device name", () => {
  const CHROME = "Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Safari/537.36";
  it.each([
    ["windows", CHROME, "ویندوز"],
    ["android", CHROME, "اندروید"],
    ["web", CHROME, "Chrome"],
    ["web", `${CHROME} Edg/124.0`, "Chrome"],
    ["web", "Mozilla/5.0 Edg/124.0 Chrome/124.0", "Edg"],
    ["web", "Mozilla/5.0 (X11; Linux x86_64; rv:125.0) Gecko/20100101 Firefox/125.0", "Firefox"],
    ["web", "Mozilla/5.0 (Macintosh) AppleWebKit/605.1.15 Version/17.4 Safari/605.1.15", "Safari"],
    ["web", "curl/8.0 Chrome", "مرورگر"],
  ] as const)("%s with %s is %s", (platform, ua, name) => {
    expect(deviceName(platform, ua)).toBe(name);
  });

  it("goes URI-encoded into the pull headers", () => {
    expect(deviceHeaders("abc", "android", "")).toEqual({
      "x-device-id": "abc",
      "x-device-name": encodeURIComponent("اندروید"),
      "x-device-platform": "android",
    });
  });
});
