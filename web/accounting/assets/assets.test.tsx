import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ACCOUNTS, contextWith } from "@/test/fixtures/ledger";
import { AssetsPage } from "./AssetsPage";
import { defaultCategory, depreciationLabel, type AssetCategory, type DepreciationRun, type FixedAsset } from "./model";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

const CATEGORIES: AssetCategory[] = [
  { key: "building", name: "ساختمان", method: "straight", rateBp: null, years: 25 },
  { key: "vehicle", name: "وسایل نقلیه", method: "declining", rateBp: 2500, years: null },
];

const ASSET: FixedAsset = {
  id: "fa1",
  code: "1",
  name: "خودرو پژو",
  custodian: "رضا",
  categoryKey: "vehicle",
  method: "declining",
  rateBp: 2500,
  years: null,
  cost: "1000000",
  accumulated: "250000",
  status: "active",
};

const run = (id: string, status: string): DepreciationRun => ({
  id,
  periodStart: "2025-03-21",
  periodEnd: "2025-04-20",
  _count: { lines: 2 },
  total: "5000",
  status,
  voucherId: `v-${id}`,
});

const PERSON = { id: "p9", code: "9", kind: "company", firstName: null, lastName: null, companyName: "نمایندگی", displayName: "نمایندگی ایران‌خودرو", mobile: null };

function open(permissions = ["assets.manage", "assets.depreciate"]) {
  return renderWithProviders(
    <ToastProvider>
      <AssetsPage />
    </ToastProvider>,
    { tenant: contextWith(permissions) },
  );
}

beforeEach(() => {
  stubApi("get", "/fixed-assets/categories", CATEGORIES);
  stubApi("get", "/accounting/accounts", ACCOUNTS);
  stubApi("get", "/persons", { items: [PERSON], total: 1 });
});
afterEach(() => vi.restoreAllMocks());

describe("depreciation wording", () => {
  it.each<[Partial<AssetCategory>, string]>([
    [{ method: "declining", rateBp: 2500 }, "نزولی ۲۵٪"],
    [{ method: "declining", rateBp: 1250 }, "نزولی ۱۲٫۵٪"],
    [{ method: "declining", rateBp: null }, "نزولی ۰٪"],
    [{ method: "straight", years: 10 }, "مستقیم ۱۰ ساله"],
    [{ method: null, years: null }, "بدون استهلاک"],
  ])("%j reads %s", (category, text) => {
    expect(depreciationLabel(category)).toBe(text);
  });

  it("starts a new asset on the second category, or the only one", () => {
    expect(defaultCategory(CATEGORIES)?.key).toBe("vehicle");
    expect(defaultCategory(CATEGORIES.slice(0, 1))?.key).toBe("building");
  });
});

describe("fixed assets page", () => {
  it("lists assets with their book value and records a new one with the supplier as picked", async () => {
    stubApi("get", "/fixed-assets", [ASSET]);
    const posts = stubApi("post", "/fixed-assets", { id: "fa2" });
    const { user } = open();
    expect(await screen.findByText("خودرو پژو")).toBeInTheDocument();
    expect(screen.getByText("تحویل‌گیرنده: رضا")).toBeInTheDocument();
    expect(screen.getByText("۷۵۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("وسایل نقلیه")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "دارایی جدید" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("دسته")).toHaveValue("vehicle");
    expect(within(dialog).getByText("نزولی ۲۵٪")).toBeInTheDocument();
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    await user.type(within(dialog).getByLabelText("نام دارایی"), "ل");
    await user.type(within(dialog).getByLabelText("بهای تمام‌شده (ریال)"), "5000");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام دارایی"), "پتاپ");
    expect(save).toBeEnabled();
    await user.type(within(dialog).getByLabelText("فروشنده"), "نما");
    await user.click(await screen.findByRole("option", { name: /نمایندگی ایران‌خودرو/ }));
    await user.selectOptions(within(dialog).getByLabelText("ثبت حسابداری خرید"), "account");
    await user.selectOptions(within(dialog).getByLabelText("حساب مقابل"), "a-bank");
    await user.click(save);
    expect(await screen.findByText("دارایی ثبت شد")).toBeInTheDocument();
    const body = posts[0].body as Record<string, unknown>;
    expect(body).toMatchObject({
      name: "لپتاپ",
      categoryKey: "vehicle",
      cost: "5000",
      location: "",
      custodian: "",
      serialNo: null,
      funding: { mode: "account", personId: "p9", accountId: "a-bank" },
    });
    expect(body).not.toHaveProperty("salvage");
    expect(body).not.toHaveProperty("inServiceAt");
    expect(body).not.toHaveProperty("openingAccum");
  });

  it("words a zero gain as a gain", async () => {
    stubApi("get", "/fixed-assets", [ASSET]);
    const disposals = stubApi("post", "/fixed-assets/fa1/dispose", { gain: "0" });
    const { user } = open();
    await user.click(await screen.findByRole("button", { name: "فروش/اسقاط" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).queryByLabelText("خریدار (طلب)")).toBeNull();
    expect(within(dialog).getByText("تاریخ")).toBeInTheDocument();
    expect(within(dialog).getByRole("textbox", { name: "تاریخ واگذاری" })).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("مبلغ فروش"), "700000");
    expect(within(dialog).getByLabelText("یا حساب دریافت")).toBeInTheDocument();
    await user.selectOptions(within(dialog).getByLabelText("یا حساب دریافت"), "a-cash");
    await user.click(within(dialog).getByRole("button", { name: "ثبت واگذاری" }));
    expect(await screen.findByText("واگذاری ثبت شد (سود فروش دارایی)")).toBeInTheDocument();
    expect(disposals[0].body).toMatchObject({ type: "sale", amount: "700000", personId: null, accountId: "a-cash" });
  });

  it("offers the reversal on the first posted run only, and moves it on", async () => {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    stubApi("get", "/fixed-assets", []);
    const runs = [run("r3", "final"), run("r2", "final"), run("r1", "reversed")];
    stubApi("get", "/fixed-assets/runs", () => runs);
    const reversals = stubApi("post", "/fixed-assets/runs/:id/reverse", (c) => {
      runs[0] = run("r3", "reversed");
      return { id: c.url.pathname };
    });
    const { user } = open();
    await user.click(await screen.findByRole("tab", { name: "اجرای استهلاک" }));
    await screen.findAllByText("ثبت‌شده");
    const rowOf = (id: string) => screen.getAllByRole("row").find((r) => r.querySelector(`a[href$="v-${id}"]`))!;
    expect(within(rowOf("r3")).getByRole("button", { name: "برگشت" })).toBeInTheDocument();
    expect(within(rowOf("r2")).queryByRole("button", { name: "برگشت" })).toBeNull();
    await user.click(within(rowOf("r3")).getByRole("button", { name: "برگشت" }));
    expect(await screen.findByText("سند استهلاک برگشت خورد")).toBeInTheDocument();
    expect(reversals).toHaveLength(1);
    await waitFor(() => expect(within(rowOf("r2")).getByRole("button", { name: "برگشت" })).toBeInTheDocument());
    expect(within(rowOf("r3")).queryByRole("button", { name: "برگشت" })).toBeNull();
  });

  it("runs depreciation to the chosen date", async () => {
    stubApi("get", "/fixed-assets", []);
    stubApi("get", "/fixed-assets/runs", []);
    const posts = stubApi("post", "/fixed-assets/runs", { count: 3 });
    const { user } = open();
    await user.click(await screen.findByRole("tab", { name: "اجرای استهلاک" }));
    expect(await screen.findByText("هنوز استهلاکی ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "محاسبه و ثبت سند" }));
    expect(await screen.findByText("استهلاک ۳ دارایی ثبت شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ periodEnd: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/) });
  });

  it("shows failed lists as errors with a retry, not as none", async () => {
    stubError("get", "/fixed-assets", 500, { message: "خطای فهرست" });
    stubError("get", "/fixed-assets/runs", 500, { message: "خطای اجراها" });
    const { user } = open();
    expect(await screen.findByText("خطای فهرست")).toBeInTheDocument();
    await user.click(screen.getByRole("tab", { name: "اجرای استهلاک" }));
    expect(await screen.findByText("خطای اجراها")).toBeInTheDocument();
    expect(screen.queryByText("هنوز استهلاکی ثبت نشده")).toBeNull();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("totals the year's schedule", async () => {
    stubApi("get", "/fixed-assets", []);
    const calls = stubApi("get", "/fixed-assets/schedule", [
      { id: "a", code: "1", name: "الف", category: "ساختمان", method: null, rateBp: null, years: 25, cost: "9007199254740993", accumStart: "1", yearDepreciation: "2", accumEnd: "3", bookValue: "4" },
      { id: "b", code: "2", name: "ب", category: "ساختمان", method: null, rateBp: null, years: 25, cost: "1", accumStart: "1", yearDepreciation: "2", accumEnd: "3", bookValue: "4" },
    ]);
    const { user } = open();
    await user.click(await screen.findByRole("tab", { name: "جدول استهلاک سال" }));
    const total = (await screen.findByText("جمع")).closest("tr")!;
    expect(total).toHaveTextContent("۹٬۰۰۷٬۱۹۹٬۲۵۴٬۷۴۰٬۹۹۴");
    expect(calls[0].url.searchParams.get("fiscalYearId")).toBe("fy-1404");
  });
});
