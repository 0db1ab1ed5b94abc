import { createHash } from "node:crypto";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DEVICE_SETTINGS_KEY, type DeviceSettings } from "@/devices-pos/platform";
import type { ReceiptCanvasHost, ReceiptContext } from "./canvas";
import { setReceiptCanvasHost } from "./canvas";
import { PAPER_DOTS } from "./escpos";
import { receiptRows, type ReceiptBusiness, type ReceiptInvoice } from "./layout";
import { nodeCanvasHost } from "./nodeCanvas";
import { autoPrintReceipt, buildReceipt } from "./receipt";
import { hex, parseRasters } from "./testBytes";

const FONT = '"Vazirmatn Variable", Tahoma, sans-serif';

function line(description: string, qty: string, unitPrice: string, lineTotal: string) {
  return { description, qty, unitPrice, lineTotal };
}

/** A sale with a phone, a customer, two lines, no discount and no tax. */
function sale(overrides: Partial<ReceiptInvoice> = {}): ReceiptInvoice {
  return {
    type: "sale",
    number: 1024,
    person: { id: "p1", displayName: "علی رضایی" },
    lines: [line("بلیت هواپیما تهران-مشهد", "2.000", "12500000", "25000000"), line("بیمه مسافرتی", "1.500", "300000", "450000")],
    lineDiscount: "0",
    discount: "0",
    taxTotal: "0",
    total: "25450000",
    paidAmount: "25450000",
    ...overrides,
  };
}

const business: ReceiptBusiness = { name: "آژانس مسافرتی نمونه", phone: "021-88776655" };

type Op = [string, ...unknown[]];

/** A context that records every drawing call, with the state it was made in. */
function recordingHost(): { host: ReceiptCanvasHost; ops: Op[] } {
  const ops: Op[] = [];
  const host: ReceiptCanvasHost = {
    createContext(width, height) {
      ops.push(["create", width, height]);
      const ctx: ReceiptContext = {
        fillStyle: "",
        font: "",
        direction: "",
        textAlign: "",
        textBaseline: "",
        fillRect: (x, y, w, h) => ops.push(["rect", ctx.fillStyle, x, y, w, h]),
        fillText: (text, x, y) => ops.push(["text", ctx.direction, ctx.font, ctx.textAlign, text, x, y]),
        getImageData: (_x, _y, w, h) => ({ data: new Uint8ClampedArray(w * h * 4).fill(255) }),
      };
      return ctx;
    },
    async loadFonts() {
      ops.push(["fonts"]);
    },
  };
  return { host, ops };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  // Local time, so the printed date reads the same in every time zone.
  vi.setSystemTime(new Date(2025, 2, 21, 9, 5));
});
afterEach(() => {
  vi.useRealTimers();
  setReceiptCanvasHost(null);
  delete window.__KELVARO__;
});

describe("receipt layout", () => {
  it("draws the 80 mm example row by row, right to left, after the fonts are loaded", async () => {
    const { host, ops } = recordingHost();
    const bytes = await buildReceipt(sale(), business, "80", { canvasHost: host });
    expect(ops).toEqual([
      ["create", 576, 448],
      ["rect", "#ffffff", 0, 0, 576, 448],
      ["fonts"],
      ["text", "rtl", `700 30px ${FONT}`, "center", "آژانس مسافرتی نمونه", 288, 55 - 12],
      ["text", "rtl", `400 22px ${FONT}`, "center", "۰۲۱-۸۸۷۷۶۶۵۵", 288, 88 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "right", "فاکتور فروش ۱۰۲۴", 568, 121 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "left", "۱۴۰۴/۰۱/۰۱ ۰۹:۰۵", 8, 121 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "right", "مشتری: علی رضایی", 568, 154 - 8.8],
      ["rect", "#000000", 8, 160, 560, 2],
      ["text", "rtl", `700 24px ${FONT}`, "right", "بلیت هواپیما تهران-مشهد", 568, 206 - 9.6],
      ["text", "rtl", `400 22px ${FONT}`, "right", "۲ × ۱۲٬۵۰۰٬۰۰۰", 568, 239 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "left", "۲۵٬۰۰۰٬۰۰۰", 8, 239 - 8.8],
      ["text", "rtl", `700 24px ${FONT}`, "right", "بیمه مسافرتی", 568, 275 - 9.6],
      ["text", "rtl", `400 22px ${FONT}`, "right", "۱٫۵ × ۳۰۰٬۰۰۰", 568, 308 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "left", "۴۵۰٬۰۰۰", 8, 308 - 8.8],
      ["rect", "#000000", 8, 314, 560, 2],
      ["text", "rtl", `700 32px ${FONT}`, "right", "جمع کل", 568, 372 - 12.8],
      ["text", "rtl", `700 32px ${FONT}`, "left", "۲۵٬۴۵۰٬۰۰۰", 8, 372 - 12.8],
      ["text", "rtl", `400 22px ${FONT}`, "right", "پرداختی", 568, 405 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "left", "۲۵٬۴۵۰٬۰۰۰", 8, 405 - 8.8],
      ["text", "rtl", `400 22px ${FONT}`, "center", "از خرید شما سپاسگزاریم", 288, 438 - 8.8],
    ]);
    // 2 + 8 + 72 × 448 + 3 + 4 bytes.
    expect(bytes.length).toBe(2 + 8 + 72 * 448 + 3 + 4);
  });

  it.each<[string, Partial<ReceiptInvoice>, ReceiptBusiness, string[]]>([
    [
      "discount and tax rows, no customer, no phone, own footer",
      { person: null, lineDiscount: "1000", discount: "2000", taxTotal: "5000" },
      { name: "", footer: "به امید دیدار" },
      ["", "فاکتور فروش ۱۰۲۴", "تخفیف", "۳٬۰۰۰", "مالیات", "۵٬۰۰۰", "جمع کل", "T", "پرداختی", "T", "به امید دیدار"],
    ],
    [
      "a negative discount sum still prints its row",
      { person: null, lineDiscount: "0", discount: "-500" },
      { name: "x" },
      ["x", "فاکتور فروش ۱۰۲۴", "تخفیف", "-۵۰۰", "جمع کل", "T", "پرداختی", "T", "از خرید شما سپاسگزاریم"],
    ],
    [
      "discounts that cancel out print no row",
      { person: null, lineDiscount: "700", discount: "-700" },
      { name: "x" },
      ["x", "فاکتور فروش ۱۰۲۴", "جمع کل", "T", "پرداختی", "T", "از خرید شما سپاسگزاریم"],
    ],
  ])("%s", async (_name, overrides, biz, texts) => {
    const { host, ops } = recordingHost();
    await buildReceipt({ ...sale(overrides), lines: [] }, biz, "80", { canvasHost: host });
    const drawn = ops
      .filter((op) => op[0] === "text" && op[4] !== "۱۴۰۴/۰۱/۰۱ ۰۹:۰۵")
      .map((op) => (op[4] === "۲۵٬۴۵۰٬۰۰۰" ? "T" : op[4]));
    expect(drawn).toEqual(texts);
  });

  it("draws a line whose description is the em dash as a separator rule", async () => {
    const { host, ops } = recordingHost();
    await buildReceipt(sale({ lines: [line("—", "1", "10", "10")] }), business, "80", { canvasHost: host });
    const rules = ops.filter((op) => op[0] === "rect" && op[1] === "#000000");
    expect(rules).toHaveLength(3);
    // 20 + 45 + 33 + 33 + 33 + 16 + (16 + 33) + 16 + 48 + 33 + 33
    expect(ops[0]).toEqual(["create", 576, 359]);
  });

  it("scales the 58 mm receipt", async () => {
    const { host, ops } = recordingHost();
    const bytes = await buildReceipt(sale(), business, "58", { canvasHost: host });
    // 20 + 32 + 24 + 24 + 24 + 16 + 2 × (26 + 24) + 16 + 35 + 24 + 24
    expect(ops[0]).toEqual(["create", 384, 339]);
    expect(ops.filter((op) => op[0] === "text").map((op) => op[2])).toContain(`700 23px ${FONT}`);
    expect(ops).toContainEqual(["text", "rtl", `700 22px ${FONT}`, "center", business.name, 192, 10 + 32 - 8.8]);
    expect(hex(bytes.subarray(0, 10))).toBe("1B 40 1D 76 30 00 30 00 53 01");
  });

  it.each([
    ["2.000", "۲"],
    ["1.500", "۱٫۵"],
    ["3", "۳"],
    ["0.250", "۰٫۲۵"],
    ["12345678901234.567", "۱۲۳۴۵۶۷۸۹۰۱۲۳۴٫۵۶۷"],
    ["0.0000001", "۰٫۰۰۰۰۰۰۱"],
    ["100.000", "۱۰۰"],
    ["10.", "۱۰"],
    ["-2.500", "-۲٫۵"],
  ])("writes the quantity %s as %s", (qty, shown) => {
    const rows = receiptRows(sale({ lines: [line("x", qty, "10", "10")] }), business, new Date());
    expect(rows.find((r) => r.text.endsWith(" × ۱۰"))?.text).toBe(`${shown} × ۱۰`);
  });

  it.each([
    ["a fractional amount", { total: "100.5" }],
    ["an empty amount", { paidAmount: "" }],
    ["a hexadecimal amount", { taxTotal: "0x10" }],
    ["a missing amount", { discount: undefined as unknown as string }],
    ["a bad line amount", { lines: [line("x", "1", "1e3", "1000")] }],
  ])("fails on %s before anything is drawn", async (_name, overrides) => {
    const { host, ops } = recordingHost();
    await expect(buildReceipt(sale(overrides), business, "80", { canvasHost: host })).rejects.toThrow(RangeError);
    expect(ops).toEqual([]);
  });
});

describe("receipt bytes drawn with Vazirmatn", () => {
  const sha256 = (bytes: Uint8Array) => createHash("sha256").update(bytes).digest("hex");

  it.each([
    ["80", 448, "1B 40 1D 76 30 00 48 00 C0 01", "0e040d67ca7dc9ff5c4ed9dcf29ab8ffa19e56ced84a76839c8d898d053a1e8d"],
    ["58", 339, "1B 40 1D 76 30 00 30 00 53 01", "5d9331249e425e4344ac475b7fc96eb47a1a85c973bd3ed9e754d6f6b521a7e0"],
  ] as const)("%s mm receipt: %i rows, golden bytes", async (paper, height, header, digest) => {
    const bytes = await buildReceipt(sale(), business, paper, { canvasHost: nodeCanvasHost });
    const widthBytes = PAPER_DOTS[paper] / 8;
    expect(bytes.length).toBe(2 + 8 + widthBytes * height + 3 + 4);
    expect(hex(bytes.subarray(0, 10))).toBe(header);
    expect(hex(bytes.subarray(bytes.length - 7))).toBe("1B 64 04 1D 56 42 00");
    const { bits } = parseRasters(bytes.subarray(2, bytes.length - 7), widthBytes);
    const black = bits.reduce((n, b) => n + popcount(b), 0);
    // Text was really drawn: a fair share of dots is black, most is white.
    expect(black).toBeGreaterThan(widthBytes * 8 * height * 0.02);
    expect(black).toBeLessThan(widthBytes * 8 * height * 0.3);
    expect(sha256(bytes)).toBe(digest);
  });
});

function popcount(b: number): number {
  let n = 0;
  for (let v = b; v; v &= v - 1) n++;
  return n;
}

describe("autoPrintReceipt", () => {
  function installPrinter(settings: DeviceSettings) {
    localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify(settings));
    const calls: { command: string; args: Record<string, unknown> }[] = [];
    window.__KELVARO__ = {
      invoke: async (command, args) => {
        calls.push({ command, args });
        return null;
      },
    };
    setReceiptCanvasHost(recordingHost().host);
    return calls;
  }
  const printer = { kind: "usb", address: "XP-80", paper: "80" } as const;
  const KICK = "1B 70 00 19 FA";

  it.each([
    ["drawer on cash, paid in cash", { openDrawerOnCash: true }, true, "1B 64 04 1D 56 42 00 " + KICK],
    ["drawer on cash, no cash line", { openDrawerOnCash: true }, false, "1B 64 04 1D 56 42 00"],
    ["drawer off, paid in cash", { openDrawerOnCash: false }, true, "1B 64 04 1D 56 42 00"],
  ])("%s", async (_name, extra, paidInCash, ending) => {
    const calls = installPrinter({ printer, autoPrint: true, ...extra });
    await expect(autoPrintReceipt(sale(), business, paidInCash)).resolves.toBe(true);
    expect(calls).toHaveLength(1);
    const { command, args } = calls[0];
    expect(command).toBe("print_raw");
    expect(args.kind).toBe("usb");
    expect(args.address).toBe("XP-80");
    expect(args.data).toBeInstanceOf(Uint8Array);
    const data = Array.from(args.data as Uint8Array);
    expect(hex(data.slice(-ending.split(" ").length - 1))).toBe("00 " + ending);
    expect(data.length).toBe(2 + 8 + 72 * 448 + 3 + 4 + (ending.endsWith(KICK) ? 5 : 0));
  });

  it.each([
    ["a printer with automatic printing off", { printer, autoPrint: false, openDrawerOnCash: true }],
    ["automatic printing without a printer", { autoPrint: true }],
    ["nothing stored", null],
  ])("resolves false and sends nothing for %s", async (_name, settings) => {
    const calls = installPrinter(settings ?? {});
    if (settings === null) localStorage.removeItem(DEVICE_SETTINGS_KEY);
    await expect(autoPrintReceipt(sale(), business, true)).resolves.toBe(false);
    expect(calls).toEqual([]);
  });

  it("passes the printer's own error on and sends nothing for a bad amount", async () => {
    const calls = installPrinter({ printer, autoPrint: true });
    await expect(autoPrintReceipt(sale({ total: "12.5" }), business, false)).rejects.toThrow("مبلغ نامعتبر: 12.5");
    expect(calls).toEqual([]);

    window.__KELVARO__ = { invoke: () => Promise.reject("اتصال به چاپگر: connection timed out") };
    await expect(autoPrintReceipt(sale(), business, false)).rejects.toThrow(new Error("اتصال به چاپگر: connection timed out"));
  });

  it("reads the settings afresh at each print", async () => {
    const calls = installPrinter({ printer, autoPrint: true });
    await autoPrintReceipt(sale(), business, false);
    localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify({ printer: { ...printer, paper: "58" }, autoPrint: true }));
    await autoPrintReceipt(sale(), business, false);
    localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify({ printer, autoPrint: false }));
    await autoPrintReceipt(sale(), business, false);
    expect(calls.map((c) => hex(Array.from(c.args.data as Uint8Array).slice(0, 10)))).toEqual([
      "1B 40 1D 76 30 00 48 00 C0 01",
      "1B 40 1D 76 30 00 30 00 53 01",
    ]);
  });
});

describe("a receipt taller than one raster command holds", () => {
  it("goes out as commands of at most 2048 rows that together hold the whole image", async () => {
    // 40 lines of 69 dots: 20 + 45 + 33 + 33 + 33 + 16 + 40 × 69 + 16 + 48 + 33 + 33 = 3070 rows.
    const lines = Array.from({ length: 40 }, (_v, i) => line(`قلم ${i + 1}`, "1", "1000", "1000"));
    const bytes = await buildReceipt(sale({ lines, total: "40000", paidAmount: "40000" }), business, "80", {
      canvasHost: nodeCanvasHost,
      openDrawer: true,
    });
    expect(hex(bytes.subarray(0, 10))).toBe("1B 40 1D 76 30 00 48 00 00 08");
    expect(hex(bytes.subarray(bytes.length - 12))).toBe("1B 64 04 1D 56 42 00 1B 70 00 19 FA");
    const { heights, bits } = parseRasters(bytes.subarray(2, bytes.length - 12), 72);
    expect(heights).toEqual([2048, 3070 - 2048]);
    expect(bits.length).toBe(72 * 3070);
    // The last rows still carry the footer's text.
    expect(bits.subarray(72 * 3000).some((b) => b !== 0)).toBe(true);
  });
});
