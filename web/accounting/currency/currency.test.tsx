import { afterEach, describe, expect, it, vi } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { contextWith, CURRENCIES } from "@/test/fixtures/ledger";
import type { Currency } from "@/shared/account-lookups";
import { CurrencyPage, fxBalanceText, type FxPosition, type FxRevaluation } from "./CurrencyPage";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

const ALL = ["accounting.accounts.manage", "accounting.voucher.create", "accounting.voucher.finalize"];

const position = (diff: string, over: Partial<FxPosition> = {}): FxPosition => ({
  rows: [
    { accountId: "a-usd", detailId: null, account: "۱۱۰۳ حساب ارزی", detail: "", currency: "USD", fxBalance: -123456, bookRial: "700000", rate: "600000", targetRial: "700000", diff },
  ],
  missingRates: [],
  gain: "0",
  loss: "0",
  ...over,
});

function open(currencies: Currency[] = CURRENCIES) {
  stubApi("get", "/finance/currencies", () => currencies);
  return renderWithProviders(
    <ToastProvider>
      <CurrencyPage />
    </ToastProvider>,
    { tenant: contextWith(ALL) },
  );
}

afterEach(() => vi.restoreAllMocks());

describe("foreign balance", () => {
  it.each<[number, string]>([
    [-123456, "-۱٬۲۳۴٫۵۶"],
    [5000, "۵۰"],
    [5, "۰٫۰۵"],
    [123456789, "۱٬۲۳۴٬۵۶۷٫۸۹"],
  ])("%i hundredths read %s", (value, text) => {
    expect(fxBalanceText(value)).toBe(text);
  });
});

describe("currency page", () => {
  it("asks for nothing more without a currency", async () => {
    const positions = stubApi("get", "/finance/fx/position", position("0"));
    const revaluations = stubApi("get", "/finance/fx/revaluations", []);
    open([]);
    expect(await screen.findByText("ارزی تعریف نشده")).toBeInTheDocument();
    expect(screen.queryByText("موقعیت ارزی و تسعیر")).toBeNull();
    expect(positions).toHaveLength(0);
    expect(revaluations).toHaveLength(0);
  });

  it("keeps posting off while no difference, and a new rate reloads the position", async () => {
    let diff = "0";
    const positions = stubApi("get", "/finance/fx/position", () => position(diff, { missingRates: ["EUR", "GBP"] }));
    stubApi("get", "/finance/fx/revaluations", []);
    const rates = stubApi("put", "/finance/currencies/USD/rates", () => {
      diff = "-5000";
      return {};
    });
    const { user } = open();
    expect(await screen.findByText("-۱٬۲۳۴٫۵۶")).toBeInTheDocument();
    expect(positions[0].url.searchParams.get("fiscalYearId")).toBe("fy-1404");
    expect(screen.getByText("نرخ ارز EUR، GBP تا این تاریخ ثبت نشده است.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت سند تسعیر" })).toBeDisabled();
    expect(screen.getByText("ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ثبت نرخ دلار آمریکا" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("ریال به ازای یک واحد")).toHaveValue("600٬000");
    // the date's label reads «تاریخ»; its box is named for readers «تاریخ نرخ»
    expect(within(dialog).getByText("تاریخ")).toBeInTheDocument();
    expect(within(dialog).getByRole("textbox", { name: "تاریخ نرخ" })).toBeInTheDocument();
    await user.clear(within(dialog).getByLabelText("ریال به ازای یک واحد"));
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("ریال به ازای یک واحد"), "610000");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("نرخ ثبت شد")).toBeInTheDocument();
    expect(rates[0].body).toMatchObject({ rate: "610000" });
    await waitFor(() => expect(screen.getByRole("button", { name: "ثبت سند تسعیر" })).toBeEnabled());
    expect(positions.length).toBeGreaterThan(1);
  });

  it("offers the reversal on the latest posted revaluation only", async () => {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    stubApi("get", "/finance/fx/position", position("0"));
    const list: FxRevaluation[] = [
      { id: "v2", date: "2025-04-01", gain: "10", loss: "0", status: "final", voucherId: "vv2" },
      { id: "v1", date: "2025-03-01", gain: "5", loss: "0", status: "final", voucherId: "vv1" },
    ];
    stubApi("get", "/finance/fx/revaluations", () => list);
    const reversals = stubApi("post", "/finance/fx/revaluations/v2/reverse", () => {
      list[0] = { ...list[0], status: "reversed" };
      return {};
    });
    const { user } = open();
    const rowOf = (id: string) => screen.getAllByRole("row").find((r) => r.querySelector(`a[href$="vv${id.slice(1)}"]`))!;
    await screen.findByText("اسناد تسعیر");
    expect(within(rowOf("v2")).getByRole("button", { name: "برگشت" })).toBeInTheDocument();
    expect(within(rowOf("v1")).queryByRole("button", { name: "برگشت" })).toBeNull();
    await user.click(within(rowOf("v2")).getByRole("button", { name: "برگشت" }));
    expect(await screen.findByText("تسعیر برگشت خورد")).toBeInTheDocument();
    expect(reversals).toHaveLength(1);
    await waitFor(() => expect(within(rowOf("v1")).getByRole("button", { name: "برگشت" })).toBeInTheDocument());
  });

  it("adds a currency from the presets", async () => {
    stubApi("get", "/finance/fx/position", position("0"));
    stubApi("get", "/finance/fx/revaluations", []);
    stubApi("get", "/finance/currencies/presets", [{ code: "USD", name: "دلار" }, { code: "AED", name: "درهم" }]);
    const posts = stubApi("post", "/finance/currencies", {});
    const { user } = open();
    await user.click(await screen.findByRole("button", { name: "ارز جدید" }));
    const dialog = await screen.findByRole("dialog");
    await user.selectOptions(await within(dialog).findByLabelText("ارز"), "AED");
    await user.click(within(dialog).getByRole("button", { name: "افزودن" }));
    expect(await screen.findByText("ارز افزوده شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ code: "AED" });
  });
});
