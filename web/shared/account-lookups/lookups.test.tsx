import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { makeTestQueryClient, stubApi } from "@/test";
import { blobBytes, captureDownloads } from "@/test/browser";
import { account as base } from "@/test/fixtures/ledger";
import {
  balanceText,
  downloadCsv,
  filterAccounts,
  latestFinal,
  useDetails,
  VOUCHER_STATUS,
  type Account,
} from "./index";

const BOM = [0xef, 0xbb, 0xbf];
const ascii = (text: string) => Array.from(new TextEncoder().encode(text));

let downloads: ReturnType<typeof captureDownloads>;
beforeEach(() => {
  downloads = captureDownloads();
});
afterEach(() => {
  downloads.restore();
  vi.restoreAllMocks();
});

describe("downloadCsv", () => {
  it.each<[string, (string | number | bigint)[][], string]>([
    ["quote and comma", [['he said "hi", then', "b"]], 'h1,h2\r\n"he said ""hi"", then",b'],
    ["line feed", [["one\ntwo", "x"]], 'h1,h2\r\n"one\ntwo",x'],
    ["lone carriage return", [["one\rtwo", "x"]], 'h1,h2\r\n"one\rtwo",x'],
    ["numbers and big integers", [[12345678901234567890n, -2500], [0, ""]], "h1,h2\r\n12345678901234567890,-2500\r\n0,"],
    // Text a spreadsheet would run is written as text; a plain number, negative or not, stays a number.
    ["formulas", [["=1+2", "+98 21 8888"], ["@SUM(A1)", "-2+3+cmd|' /C calc'!A0"]], "h1,h2\r\n'=1+2,'+98 21 8888\r\n'@SUM(A1),'-2+3+cmd|' /C calc'!A0"],
    ["a formula that needs quotes", [['=HYPERLINK("http://x.example","y")', "a"]], 'h1,h2\r\n"\'=HYPERLINK(""http://x.example"",""y"")",a'],
    ["tab and carriage return first", [["\t=1", "\r=1"]], 'h1,h2\r\n\'\t=1,"\'\r=1"'],
    ["negative amounts as text", [["-1500", "-2.500"], ["-", "-1,500"]], "h1,h2\r\n-1500,-2.500\r\n'-,\"'-1,500\""],
    ["header only", [], "h1,h2"],
    // A reader trims an unquoted cell and drops an empty line: such cells are quoted.
    ["white space at the ends, and a row of one empty cell", [[" x", "y "], [""]], 'h1,h2\r\n" x","y "\r\n""'],
    ["an apostrophe of the cell's own before a formula", [["'=1", "'x"]], "h1,h2\r\n''=1,'x"],
  ])("%s", async (_name, rows, text) => {
    const { saved } = downloads;
    downloadCsv("out.csv", ["h1", "h2"], rows);
    expect(saved).toHaveLength(1);
    expect(saved[0].name).toBe("out.csv");
    expect(saved[0].type).toBe("text/csv;charset=utf-8");
    expect(Array.from(await blobBytes(saved[0].blob))).toEqual([...BOM, ...ascii(text)]);
  });

  it("releases the object URL a second after the click", () => {
    vi.useFakeTimers();
    try {
      downloadCsv("a.csv", ["x"], []);
      vi.advanceTimersByTime(999);
      expect(downloads.revoked).not.toHaveBeenCalled();
      vi.advanceTimersByTime(1);
      expect(downloads.revoked).toHaveBeenCalledWith("blob:test/0");
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("useDetails", () => {
  function wrapper() {
    const client = makeTestQueryClient();
    const Wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    );
    return { client, Wrapper };
  }

  it.each<[string, "bank" | undefined | null, unknown[], string | null]>([
    ["no type", undefined, ["details", "all"], null],
    ["an absent type", null, ["details", "all"], null],
    ["bank", "bank", ["details", "bank"], "bank"],
  ])("%s", async (_name, type, key, sent) => {
    const calls = stubApi("get", "/accounting/details", [{ id: "d1", code: "1", name: "x", type: "bank", isActive: true }]);
    const { client, Wrapper } = wrapper();
    const { result } = renderHook(() => useDetails(type), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(calls[0].url.searchParams.get("type")).toBe(sent);
    expect(calls[0].url.searchParams.get("take")).toBe("1000");
    expect(client.getQueryData(key)).toHaveLength(1);
  });
});

const account = (over: Partial<Account>): Account => base({ id: "a", code: "1101", name: "صندوق", parentId: "p", ...over });

describe("shared accounting helpers", () => {
  it("labels voucher statuses in filter order", () => {
    expect(Object.keys(VOUCHER_STATUS)).toEqual(["draft", "temporary", "final"]);
    expect(VOUCHER_STATUS.draft.label).toBe("پیش‌نویس");
  });

  it("filters active accounts by level, type and detail need", () => {
    const list = [
      account({ id: "1", level: 1, code: "1" }),
      account({ id: "2" }),
      account({ id: "3", isActive: false }),
      account({ id: "4", type: "expense", requiresDetail: true, code: "8101", name: "هزینه" }),
    ];
    expect(filterAccounts(list, { levels: [3] }).map((c) => c.id)).toEqual(["2", "4"]);
    expect(filterAccounts(list, { types: ["expense"] })).toEqual([
      { id: "4", code: "8101", label: "هزینه", account: list[3] },
    ]);
    expect(filterAccounts(list, { levels: [3], requiresDetail: false }).map((c) => c.id)).toEqual(["2"]);
    expect(filterAccounts(undefined)).toEqual([]);
  });

  it.each([
    ["-2500", "۲٬۵۰۰ بس"],
    [1234567n, "۱٬۲۳۴٬۵۶۷ بد"],
    ["0", "۰"],
  ])("balance %s reads %s", (amount, text) => {
    expect(balanceText(amount)).toBe(text);
  });

  it("offers the first final row for reversal", () => {
    const rows = [
      { id: "r4", status: "reversed" },
      { id: "r3", status: "final" },
      { id: "r2", status: "final" },
    ];
    expect(latestFinal(rows)?.id).toBe("r3");
    expect(latestFinal([{ id: "x", status: "reversed" }])).toBeUndefined();
  });
});
