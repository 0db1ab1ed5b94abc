// @vitest-environment node
import { describe, expect, it } from "vitest";
import { ApiError } from "@/frame/api";
import { NOT_FOUND, NOT_FOUND_OFFLINE, SEVERAL_FOUND, isWeighedLabel, resolveScan, type ScanSources } from "./scan";
import type { PosItem } from "./cart";

const item = (id: string): PosItem => ({ id, name: id, salePrice: "1000" });
const offline = () => new ApiError(0, "NETWORK", "offline", null);
const notFound = () => new ApiError(404, "NOT_FOUND", "یافت نشد", null);

/** Sources that record which were asked, in order. */
function sources(over: Partial<ScanSources>, calls: string[]): ScanSources {
  return {
    barcode: async (c) => {
      calls.push("barcode " + c);
      throw notFound();
    },
    offline: async () => {
      calls.push("offline");
      return { itemByBarcode: async () => null };
    },
    weighed: false,
    weighedLabel: async (c) => {
      calls.push("weighed " + c);
      throw notFound();
    },
    search: async (c) => {
      calls.push("search " + c);
      return [];
    },
    ...over,
  };
}

describe("scan chain", () => {
  it("adds what the barcode lookup finds, in its unit, and asks nothing else", async () => {
    const calls: string[] = [];
    const s = sources({ weighed: true, barcode: async (c) => (calls.push("barcode " + c), { item: item("a"), unitId: "box" }) }, calls);
    expect(await resolveScan("2000000000001", s)).toEqual({ kind: "add", item: item("a"), unitId: "box" });
    expect(calls).toEqual(["barcode 2000000000001"]);
  });

  it("asks the offline store only when the service is unreachable, and never the label or the search", async () => {
    const calls: string[] = [];
    const hit = { item: { id: "o", name: "آفلاین" } as PosItem, unitId: null };
    const s = sources(
      {
        weighed: true,
        barcode: async () => {
          calls.push("barcode");
          throw offline();
        },
        offline: async () => ({ itemByBarcode: async (c) => (calls.push("store " + c), c === "626" ? hit : null) }),
        complete: (i) => ({ ...i, completed: true }),
      },
      calls,
    );
    expect(await resolveScan("626", s)).toEqual({ kind: "add", item: { id: "o", name: "آفلاین", completed: true }, unitId: "" });
    expect(await resolveScan("2000000000001", s)).toEqual({ kind: "error", message: NOT_FOUND_OFFLINE });
    expect(calls).toEqual(["barcode", "store 626", "barcode", "store 2000000000001"]);
  });

  it.each([
    {
      name: "a store hit is added without asking the service",
      store: "hit",
      service: "offline",
      outcome: "add o",
      calls: ["store 626"],
    },
    {
      name: "a store miss still asks the service, which may be back",
      store: "miss",
      service: "found",
      outcome: "add a",
      calls: ["store 626", "barcode 626"],
    },
    {
      name: "a store miss with the service still down is not found offline, the store asked once",
      store: "miss",
      service: "offline",
      outcome: "error " + NOT_FOUND_OFFLINE,
      calls: ["store 626", "barcode 626"],
    },
    {
      name: "a failing store falls back to the usual order, its failure reported there",
      store: "fails",
      service: "offline",
      outcome: "throws",
      calls: ["store 626", "barcode 626", "store 626"],
    },
  ])("while the service is known down, the store answers first: $name", async ({ store, service, outcome, calls: expected }) => {
    const calls: string[] = [];
    const hit = { item: { id: "o", name: "آفلاین" } as PosItem, unitId: null };
    const s = sources(
      {
        storeFirst: true,
        barcode: async (c) => {
          calls.push("barcode " + c);
          if (service === "offline") throw offline();
          return { item: item("a") };
        },
        offline: async () => ({
          itemByBarcode: async (c) => {
            calls.push("store " + c);
            if (store === "fails") throw new Error("store closed");
            return store === "hit" ? hit : null;
          },
        }),
      },
      calls,
    );
    const result = await resolveScan("626", s).then(
      (r) => (r.kind === "add" ? "add " + r.item.id : "error " + r.message),
      () => "throws",
    );
    expect(result).toBe(outcome);
    expect(calls).toEqual(expected);
  });

  it("reports not found offline when the device has no offline store", async () => {
    const s = sources({ barcode: async () => Promise.reject(offline()), offline: async () => null }, []);
    expect(await resolveScan("1", s)).toEqual({ kind: "error", message: NOT_FOUND_OFFLINE });
  });

  it("tries a weighed label after the barcode lookup, only with weighed goods on, with the code as typed", async () => {
    const calls: string[] = [];
    const label = "۲۱۲۳۴۵۶۰۰۱۲۵۰";
    const s = sources({ weighed: true, weighedLabel: async (c) => (calls.push("weighed " + c), { item: item("w"), qty: "1.250" }) }, calls);
    expect(await resolveScan(label, s)).toEqual({ kind: "add", item: item("w"), unitId: "", qty: "1.250" });
    expect(calls).toEqual(["barcode " + label, "weighed " + label]);

    const off: string[] = [];
    await resolveScan(label, sources({ weighed: false }, off));
    expect(off).toEqual(["barcode " + label, "search " + label]);
  });

  it("falls through a failed label to the search silently", async () => {
    const calls: string[] = [];
    expect(await resolveScan("2123456001250", sources({ weighed: true }, calls))).toEqual({ kind: "error", message: NOT_FOUND });
    expect(calls).toEqual(["barcode 2123456001250", "weighed 2123456001250", "search 2123456001250"]);
  });

  it.each([
    [[item("x")], { kind: "add", item: item("x"), unitId: "" }],
    [[item("x"), item("y")], { kind: "error", message: SEVERAL_FOUND }],
    [[], { kind: "error", message: NOT_FOUND }],
  ])("ends with the search: %j", async (found, outcome) => {
    expect(await resolveScan("x", sources({ search: async () => found }, []))).toEqual(outcome);
  });

  it.each([
    ["2123456789012", true],
    ["٢١٢٣٤٥٦٧٨٩٠١٢", true],
    ["1123456789012", false],
    ["212345678901", false],
    ["21234567890123", false],
  ])("%s is a weighed label: %s", (code, yes) => {
    expect(isWeighedLabel(code)).toBe(yes);
  });
});
