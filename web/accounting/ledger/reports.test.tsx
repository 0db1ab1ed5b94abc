import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { contextWith, stubLookups } from "@/test/fixtures/ledger";
import { blobText, captureDownloads, nav } from "@/test/browser";
import { LedgerPage } from "./LedgerPage";
import { TrialBalancePage } from "./TrialBalancePage";
import type { LedgerReport, TrialBalanceReport } from "./queries";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);

let downloads: ReturnType<typeof captureDownloads>;
beforeEach(() => {
  downloads = captureDownloads();
  stubLookups();
});
afterEach(() => {
  downloads.restore();
  vi.restoreAllMocks();
});

const LEDGER: LedgerReport = {
  opening: { debit: "1000", credit: "0", balance: "1000" },
  rows: [
    {
      id: "m1",
      voucher: { id: "v7", number: 7, date: "2025-03-21T00:00:00Z", description: "پرداخت اجاره" },
      account: { code: "1101", name: "صندوق" },
      detail: { name: "علی رضایی" },
      description: "",
      debit: "0",
      credit: "3500",
      balance: "-2500",
    },
  ],
  totals: { debit: "0", credit: "3500" },
  closing: { balance: "-2500" },
};

function openLedger(href: string, year: string | null = "fy-1404") {
  nav.set(href);
  return renderWithProviders(<LedgerPage />, { tenant: contextWith([], year) });
}

describe("ledger", () => {
  it("loads a detail's ledger from the address without an account, and exports it", async () => {
    const calls = stubApi("get", "/accounting/reports/ledger", LEDGER);
    const { user } = openLedger("/accounting/ledger?detailId=d-ali");
    expect(await screen.findByRole("link", { name: "۷" })).toHaveAttribute("href", "/accounting/voucher?id=v7");
    const q = calls[0].url.searchParams;
    expect(Object.fromEntries(q)).toEqual({ fiscalYearId: "fy-1404", detailId: "d-ali" });
    await waitFor(() => expect(screen.getByLabelText("تفصیلی")).toHaveValue("\u2066101\u2069 علی رضایی"));
    const row = screen.getByRole("link", { name: "۷" }).closest("tr")!;
    expect(within(row).getByText("۲٬۵۰۰ بس")).toBeInTheDocument();
    expect(within(row).getByText("پرداخت اجاره")).toBeInTheDocument();
    expect(within(row).getAllByRole("cell")[4]).toHaveTextContent("");
    expect(screen.getByText("۱٬۰۰۰ بد")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "خروجی Excel" }));
    expect(downloads.saved[0].name).toBe("ledger.csv");
    expect(await blobText(downloads.saved[0].blob)).toBe(
      "\uFEFFتاریخ,شماره سند,حساب,تفصیلی,شرح,بدهکار,بستانکار,مانده\r\n1404/01/01,7,1101 صندوق,علی رضایی,پرداخت اجاره,0,3500,-2500",
    );
  });

  it("shows the opening row's zero figures, while a movement's zero side stays blank", async () => {
    stubApi("get", "/accounting/reports/ledger", { ...LEDGER, opening: { debit: "0", credit: "0", balance: "0" } });
    openLedger("/accounting/ledger?detailId=d-ali");
    const opening = (await screen.findByText("مانده ابتدای دوره")).closest("tr")!;
    expect(within(opening).getAllByRole("cell").map((c) => c.textContent)).toEqual(["مانده ابتدای دوره", "۰", "۰", "۰"]);
    const row = screen.getByRole("link", { name: "۷" }).closest("tr")!;
    expect(within(row).getAllByRole("cell")[4]).toHaveTextContent(/^$/);
  });

  it("keeps the opening and footer rows of an empty range", async () => {
    stubApi("get", "/accounting/reports/ledger", { ...LEDGER, rows: [], totals: { debit: "0", credit: "0" }, closing: { balance: "-1200" } });
    openLedger("/accounting/ledger?accountId=a-cash");
    expect(await screen.findByText("گردشی در این دوره وجود ندارد، مانده: -۱٬۲۰۰")).toBeInTheDocument();
    expect(screen.getByText("مانده ابتدای دوره")).toBeInTheDocument();
    expect(screen.getByText("جمع گردش و مانده پایان")).toBeInTheDocument();
  });

  it("asks for a choice first, and shows a failure with a retry", async () => {
    const calls = stubError("get", "/accounting/reports/ledger", 500, { message: "خطای گزارش" });
    const { user } = openLedger("/accounting/ledger");
    expect(await screen.findByText("حساب یا تفصیلی را انتخاب کنید")).toBeInTheDocument();
    expect(calls).toHaveLength(0);
    await user.click(screen.getByLabelText("حساب (گروه، کل یا معین)"));
    await user.type(screen.getByLabelText("حساب (گروه، کل یا معین)"), "11");
    await user.click(await screen.findByRole("option", { name: "11 موجودی نقد" }));
    expect(await screen.findByText("خطای گزارش")).toBeInTheDocument();
    expect(calls[0].url.searchParams.get("accountId")).toBe("l11");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

const TRIAL: TrialBalanceReport = {
  columns: ["balanceDebit", "balanceCredit"],
  rows: [
    { accountId: "a1", code: "1101", name: "صندوق", balanceDebit: "5000", balanceCredit: "0" },
    { accountId: "a2", code: "2101", name: "پرداختنی", balanceDebit: "0", balanceCredit: "-1234567" },
  ],
  totals: { balanceDebit: "5000", balanceCredit: "4000" },
};

describe("trial balance", () => {
  it("shows the listed columns, marks an unbalanced total and exports by level", async () => {
    const calls = stubApi("get", "/accounting/reports/trial-balance", TRIAL);
    const { user } = renderWithProviders(<TrialBalancePage />, { tenant: contextWith([]) });
    expect(await screen.findByText("صندوق")).toBeInTheDocument();
    expect(Object.fromEntries(calls[0].url.searchParams)).toEqual({ fiscalYearId: "fy-1404", level: "3", columns: "4" });
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["کد", "نام حساب", "مانده بدهکار", "مانده بستانکار"]);
    expect(screen.getByText("جمع (تراز نیست!)")).toBeInTheDocument();
    expect(screen.getAllByText("۰")).toHaveLength(2);
    await user.selectOptions(screen.getByLabelText("سطح"), "2");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("level")).toBe("2"));
    await user.click(await screen.findByRole("button", { name: "خروجی Excel" }));
    expect(downloads.saved[0].name).toBe("trial-balance-2.csv");
    expect(await blobText(downloads.saved[0].blob)).toBe(
      "\uFEFFکد,نام حساب,مانده بدهکار,مانده بستانکار\r\n1101,صندوق,5000,0\r\n2101,پرداختنی,0,-1234567",
    );
  });

  it("counts two absent balance totals as balanced", async () => {
    stubApi("get", "/accounting/reports/trial-balance", { columns: ["periodDebit"], rows: [{ accountId: "a", code: "1", name: "x", periodDebit: "1" }], totals: { periodDebit: "1" } });
    renderWithProviders(<TrialBalancePage />, { tenant: contextWith([]) });
    expect(await screen.findByText("جمع")).toBeInTheDocument();
  });

  it("sends nothing without a fiscal year", async () => {
    const calls = stubApi("get", "/accounting/reports/trial-balance", TRIAL);
    renderWithProviders(<TrialBalancePage />, { tenant: contextWith([], null) });
    expect(await screen.findByText("گردشی در این دوره وجود ندارد")).toBeInTheDocument();
    expect(calls).toHaveLength(0);
  });
});
