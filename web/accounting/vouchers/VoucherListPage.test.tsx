import { afterEach, describe, expect, it, vi } from "vitest";
import { configure, screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, type StubCall } from "@/test";
import { contextWith } from "@/test/fixtures/ledger";
import { nav } from "@/test/browser";
import type { VoucherRow } from "@/shared/account-lookups";
import { VoucherListPage } from "./VoucherListPage";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);

const ALL = ["accounting.voucher.create", "accounting.voucher.finalize"];

const row = (n: number, over: Partial<VoucherRow> = {}): VoucherRow => ({
  id: `v${n}`,
  number: n,
  date: "2025-03-21",
  description: `سند ${n}`,
  kind: "manual",
  status: "draft",
  totalDebit: "1000",
  ...over,
});

/** Answers the list from `all`, paged by the request's skip and take. */
function stubList(all: VoucherRow[]) {
  return stubApi("get", "/accounting/vouchers", (c: StubCall) => {
    const skip = Number(c.url.searchParams.get("skip"));
    const take = Number(c.url.searchParams.get("take"));
    return { items: all.slice(skip, skip + take), total: all.length };
  });
}

function open(permissions = ALL, year: string | null = "fy-1404") {
  nav.set("/accounting/vouchers");
  return renderWithProviders(
    <ToastProvider>
      <VoucherListPage />
    </ToastProvider>,
    { tenant: contextWith(permissions, year) },
  );
}

afterEach(() => vi.restoreAllMocks());

describe("voucher list", () => {
  it.each([
    [50, false],
    [51, true],
  ])("%i vouchers: pager %s", async (count, paged) => {
    const calls = stubList(Array.from({ length: count }, (_, i) => row(i + 1)));
    const { user } = open();
    await screen.findByRole("link", { name: "۱" });
    expect(calls[0].url.searchParams.get("fiscalYearId")).toBe("fy-1404");
    expect(calls[0].url.searchParams.has("status")).toBe(false);
    expect(screen.queryByRole("button", { name: "بعدی" }) !== null).toBe(paged);
    if (paged) {
      await user.click(screen.getByRole("button", { name: "بعدی" }));
      await screen.findByRole("link", { name: "۵۱" });
      expect(calls.at(-1)!.url.searchParams.get("skip")).toBe("50");
      expect(screen.getByText("۲ از ۲")).toBeInTheDocument();
    }
  });

  it("keeps the selection across pages and filters, and empties it after a batch", async () => {
    const rows = Array.from({ length: 51 }, (_, i) => row(i + 1, i === 2 ? { status: "final" } : {}));
    const calls = stubList(rows);
    const finals = stubApi("post", "/accounting/vouchers/finalize", { finalized: 2 });
    const { user } = open();
    await screen.findByRole("link", { name: "۱" });
    expect(screen.queryByLabelText("انتخاب سند ۳")).toBeNull();
    await user.click(screen.getByLabelText("انتخاب سند ۱"));
    await user.click(screen.getByLabelText("انتخاب سند ۲"));
    await user.click(screen.getByRole("button", { name: "بعدی" }));
    await user.click(await screen.findByLabelText("انتخاب سند ۵۱"));
    await user.selectOptions(screen.getByLabelText("وضعیت"), "temporary");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("status")).toBe("temporary"));
    expect(calls.at(-1)!.url.searchParams.get("skip")).toBe("0");
    await user.click(screen.getByRole("button", { name: "قطعی کردن ۳ سند" }));
    expect(await screen.findByText("۲ سند قطعی شد")).toBeInTheDocument();
    expect(finals[0].body).toEqual({ ids: ["v1", "v2", "v51"] });
    expect(screen.queryByRole("button", { name: /قطعی کردن/ })).toBeNull();
  });

  it("keeps the selection when the batch is refused", async () => {
    stubList([row(1)]);
    stubError("post", "/accounting/vouchers/finalize", 400, { message: "سند تراز نیست" });
    const { user } = open();
    await user.click(await screen.findByLabelText("انتخاب سند ۱"));
    await user.click(screen.getByRole("button", { name: "قطعی کردن ۱ سند" }));
    expect(await screen.findByText("سند تراز نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "قطعی کردن ۱ سند" })).toBeInTheDocument();
  });

  it("shows unlabelled kinds and statuses raw, an empty description as a dash", async () => {
    stubList([row(1, { kind: "payroll" as never, status: "odd" as never, description: "" })]);
    open();
    expect(await screen.findByText("payroll")).toBeInTheDocument();
    expect(screen.getByText("odd")).toBeInTheDocument();
    expect(screen.getByText("—")).toBeInTheDocument();
    expect(screen.getByText("۱۴۰۴/۰۱/۰۱")).toBeInTheDocument();
  });

  it("asks nothing without a fiscal year", async () => {
    const calls = stubList([row(1)]);
    open(ALL, null);
    expect(await screen.findByText("سندی ثبت نشده است")).toBeInTheDocument();
    expect(calls).toHaveLength(0);
  });

  it("shows a failed list with a retry, and opens a new voucher with Alt+N", async () => {
    stubError("get", "/accounting/vouchers", 500, { message: "خطای سرور" });
    const { user } = open();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    await user.keyboard("{Alt>}n{/Alt}");
    expect(nav.history).toEqual([{ how: "push", href: "/accounting/voucher" }]);
  });
});
