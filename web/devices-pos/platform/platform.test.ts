import { afterEach, describe, expect, it } from "vitest";
import { getPlatform, WEB_PRINT_MESSAGE, type ShellBridge } from "@/frame/platform";
import { DEVICE_SETTINGS_KEY, loadDeviceSettings, saveDeviceSettings } from "./settings";

interface Recorded {
  command: string;
  args: Record<string, unknown>;
}

/** A stand-in for the shell's bridge: records each call and answers from a table. */
function installBridge(answers: Record<string, { ok: unknown } | { fail: unknown }>): Recorded[] {
  const calls: Recorded[] = [];
  const bridge: ShellBridge = {
    invoke(command, args) {
      calls.push({ command, args: structuredClone(args) });
      const answer = answers[command];
      if (!answer) return Promise.reject(`unknown command ${command}`);
      return "ok" in answer ? Promise.resolve(answer.ok) : Promise.reject(answer.fail);
    },
  };
  window.__KELVARO__ = bridge;
  return calls;
}

afterEach(() => {
  delete window.__KELVARO__;
  delete window.Capacitor;
});

describe("getPlatform on the desktop shell", () => {
  it("sends each command with exactly its arguments", async () => {
    const printers = [{ name: "XP-80", kind: "usb", address: "XP-80" }];
    const calls = installBridge({
      list_printers: { ok: printers },
      print_raw: { ok: null },
      read_scale: { ok: "ST,GS,+0012.345kg" },
    });
    const adapter = getPlatform();
    expect(adapter.platform).toBe("windows");
    expect(adapter.scanBarcode).toBeUndefined();

    expect(await adapter.listPrinters()).toEqual(printers);
    await expect(adapter.printRaw({ kind: "network", address: "192.168.1.50:9101" }, new Uint8Array([0x1b, 0x40, 0, 255]))).resolves.toBeUndefined();
    expect(await adapter.readScale!("COM3")).toBe("ST,GS,+0012.345kg");
    await adapter.readScale!("COM4", 4800);

    expect(calls).toEqual([
      { command: "list_printers", args: {} },
      { command: "print_raw", args: { kind: "network", address: "192.168.1.50:9101", data: structuredClone(new Uint8Array([0x1b, 0x40, 0, 255])) } },
      { command: "read_scale", args: { port: "COM3", baud: 9600 } },
      { command: "read_scale", args: { port: "COM4", baud: 4800 } },
    ]);
  });

  it.each([
    ["a Uint8Array", new Uint8Array([1, 2, 3])],
    ["an array of numbers", [1, 2, 3]],
  ])("hands the bytes of %s over as a Uint8Array, never as an array of numbers", async (_label, bytes) => {
    let seen: unknown;
    window.__KELVARO__ = {
      invoke: (_command, args) => {
        seen = args.data;
        return Promise.resolve(null);
      },
    };
    await getPlatform().printRaw({ kind: "usb", address: "P" }, bytes);
    expect(seen).toBeInstanceOf(Uint8Array);
    expect(Array.from(seen as Uint8Array)).toEqual([1, 2, 3]);
  });

  it.each([
    ["print_raw", "نوع چاپگر نامعتبر است"],
    ["print_raw", "اتصال به چاپگر: connection timed out"],
    ["list_printers", "The RPC server is unavailable. (0x800706BA)"],
    ["read_scale", "پاسخی از ترازو دریافت نشد"],
  ])("a %s rejection carries exactly the shell's text: %s", async (command, text) => {
    installBridge({ [command]: { fail: text } });
    const adapter = getPlatform();
    const run =
      command === "print_raw"
        ? adapter.printRaw({ kind: "usb", address: "X" }, [1])
        : command === "list_printers"
          ? adapter.listPrinters()
          : adapter.readScale!("COM3");
    const error = await run.then(
      () => null,
      (e: unknown) => e,
    );
    expect(error).toBeInstanceOf(Error);
    expect((error as Error).message).toBe(text);
  });

  it("builds a fresh adapter at every call and follows the host", async () => {
    expect(getPlatform().platform).toBe("web");
    installBridge({});
    const a = getPlatform();
    const b = getPlatform();
    expect(a.platform).toBe("windows");
    expect(a).not.toBe(b);
    delete window.__KELVARO__;
    expect(getPlatform().platform).toBe("web");
  });
});

describe("getPlatform in a plain browser", () => {
  it("lists no printers and refuses direct printing", async () => {
    const adapter = getPlatform();
    expect(adapter.platform).toBe("web");
    expect(await adapter.listPrinters()).toEqual([]);
    await expect(adapter.printRaw({ kind: "usb", address: "X" }, [1])).rejects.toThrow(new Error(WEB_PRINT_MESSAGE));
    expect(adapter.readScale).toBeUndefined();
    expect(adapter.scanBarcode).toBeUndefined();
  });

  it("stays web when the Android host says it is not native", () => {
    window.Capacitor = { isNativePlatform: () => false, Plugins: {} };
    expect(getPlatform().platform).toBe("web");
  });
});

describe("getPlatform on the Android host", () => {
  function installHost(scan: unknown) {
    const calls: { call: string; options: unknown }[] = [];
    window.Capacitor = {
      isNativePlatform: () => true,
      Plugins: {
        KelvaroPrinter: {
          list: async () => ({ devices: [{ name: "BT-58", kind: "usb", address: "00:11:22:33:44:55" }] }),
          print: async (options) => {
            calls.push({ call: "print", options });
          },
        },
        BarcodeScanner: { scan: async () => scan },
      },
    };
    return calls;
  }

  it("marks every printer bluetooth and prints Base64", async () => {
    const calls = installHost(null);
    const adapter = getPlatform();
    expect(adapter.platform).toBe("android");
    expect(adapter.readScale).toBeUndefined();
    expect(await adapter.listPrinters()).toEqual([{ name: "BT-58", kind: "bluetooth", address: "00:11:22:33:44:55" }]);
    await adapter.printRaw({ kind: "bluetooth", address: "00:11:22:33:44:55" }, new Uint8Array([0x1b, 0x40, 0xff]));
    expect(calls).toEqual([{ call: "print", options: { address: "00:11:22:33:44:55", kind: "bluetooth", data: "G0D/" } }]);
  });

  it.each([
    [{ barcodes: [{ rawValue: "6260000000001" }, { rawValue: "x" }] }, "6260000000001"],
    [{ barcodes: [] }, null],
    [{}, null],
  ])("a scan answering %j yields %j", async (answer, expected) => {
    installHost(answer);
    expect(await getPlatform().scanBarcode!()).toBe(expected);
  });
});

describe("device settings", () => {
  it("stores JSON under kelvaro.device without undefined members", () => {
    saveDeviceSettings({ printer: { kind: "usb", address: "XP-80", paper: "80" }, autoPrint: true, scalePort: undefined });
    expect(localStorage.getItem(DEVICE_SETTINGS_KEY)).toBe('{"printer":{"kind":"usb","address":"XP-80","paper":"80"},"autoPrint":true}');
    expect(loadDeviceSettings()).toEqual({ printer: { kind: "usb", address: "XP-80", paper: "80" }, autoPrint: true });
  });

  it.each([
    ["nothing stored", null],
    ["text that is not JSON", "{oops"],
    ["a JSON number", "42"],
    ["JSON null", "null"],
    ["a JSON array", "[1,2]"],
  ])("reads %s as empty settings", (_case, stored) => {
    if (stored !== null) localStorage.setItem(DEVICE_SETTINGS_KEY, stored);
    expect(loadDeviceSettings()).toEqual({});
  });

  it("reads empty and writes silently when storage fails", () => {
    const get = vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    const set = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("quota");
    });
    try {
      expect(loadDeviceSettings()).toEqual({});
      expect(() => saveDeviceSettings({ autoPrint: true })).not.toThrow();
    } finally {
      get.mockRestore();
      set.mockRestore();
    }
  });
});
