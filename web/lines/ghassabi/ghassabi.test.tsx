import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi } from "@/test";
import {
  BreakdownPage,
  ColdPage,
  GHASSABI_LINE,
  expectedCutWeights,
  temperatureText,
  type BreakdownCut,
  type ColdBoard,
  type CutTemplate,
} from "./index";

const ITEMS = [
  { id: "lamb", name: "لاشه گوسفند" },
  { id: "leg", name: "ران گوسفندی" },
  { id: "shoulder", name: "سردست گوسفندی" },
  { id: "bone", name: "استخوان و ضایعات" },
  { id: "mince", name: "چرخ‌کرده مخلوط" },
];

const lambTemplate: CutTemplate = {
  id: "t1",
  name: "لاشه گوسفند",
  source: "لاشه گوسفند",
  sourceItemId: "lamb",
  cuts: [
    { itemId: "leg", name: "ران گوسفندی", sharePct: 30 },
    { itemId: "shoulder", name: "سردست گوسفندی", sharePct: 22 },
    { itemId: "bone", name: "استخوان و ضایعات", sharePct: 15 },
  ],
};

const overTemplate: CutTemplate = {
  id: "t2",
  name: "الگوی خراب",
  source: "لاشه گوسفند",
  sourceItemId: "lamb",
  cuts: [
    { itemId: "leg", name: "ران گوسفندی", sharePct: 60 },
    { itemId: "bone", name: "استخوان و ضایعات", sharePct: 41 },
  ],
};

const cut = (over: Partial<BreakdownCut>): BreakdownCut => ({
  itemId: "leg",
  name: "ران گوسفندی",
  kg: 6.5,
  expectedKg: 6.42,
  yieldPct: 30.4,
  pricePerKg: "11500000",
  cost: "40000000",
  costPerKg: "6150000",
  ...over,
});

function breakdownPage(templates: CutTemplate[] = [lambTemplate]) {
  stubApi("get", "/ghassabi/templates", templates);
  stubApi("get", "/ghassabi/breakdowns", []);
  stubApi("get", "/items", { items: ITEMS, total: ITEMS.length });
  return renderWithProviders(
    <ToastProvider>
      <BreakdownPage />
    </ToastProvider>,
  );
}

async function openBreakdown(user: ReturnType<typeof breakdownPage>["user"]) {
  await user.click(await screen.findByRole("button", { name: "تفکیک جدید" }));
  const dialog = await screen.findByRole("dialog", { name: "تفکیک لاشه / آماده‌سازی" });
  await waitFor(() => expect(within(dialog).getByLabelText("کالای مبدأ")).toHaveTextContent("لاشه گوسفند"));
  return dialog;
}

describe("the butcher line", () => {
  it("carries a definition that passes its check", () => {
    expect(GHASSABI_LINE.ok).toBe(true);
  });

  it.each([
    [21.4, [30, 22, 20, 10, 15], [6.42, 4.708, 4.28, 2.14, 3.21]],
    [10, [33.3333, 33.3333, 33.3334], [3.333, 3.333, 3.333]],
    [0.5, [0.1], [0.001]],
  ])("expects from %s kg and shares %j the weights %j", (w, shares, weights) => {
    expect(expectedCutWeights(w, shares.map((sharePct) => ({ sharePct })))).toEqual(weights);
  });

  it("refuses shares above 100.0001", () => {
    expect(() => expectedCutWeights(10, [{ sharePct: 60 }, { sharePct: 40.0002 }])).toThrow("جمع سهم قطعات از ۱۰۰٪ بیشتر است");
    expect(expectedCutWeights(10, [{ sharePct: 60 }, { sharePct: 40.0001 }])).toHaveLength(2);
  });

  it.each([
    [-16, "۱۶−°"],
    [2.5, "۲٫۵°"],
    [0, "۰°"],
  ])("shows %s degrees as %s", (value, text) => {
    expect(temperatureText(value)).toBe(text);
  });
});

describe("carcass breakdown", () => {
  it("fills a template's expected weights from a weight in Persian digits and stores the previewed breakdown", async () => {
    const { user } = breakdownPage();
    const dialog = await openBreakdown(user);
    await user.type(within(dialog).getByLabelText("وزن مبدأ (کیلو)"), "۲۱٫۴");
    await user.selectOptions(within(dialog).getByLabelText("الگو"), "t1");
    expect(within(dialog).getByLabelText("کالای مبدأ")).toHaveValue("lamb");
    expect(within(dialog).getByLabelText("کالای مبدأ")).toBeDisabled();
    expect(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱")).toHaveValue("6٫42");
    expect(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۲")).toHaveValue("4٫708");
    expect(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۳")).toHaveValue("3٫21");

    // A weighed cut replaces its suggestion; an emptied row is not sent.
    await user.clear(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"));
    await user.type(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"), "7");
    await user.clear(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۳"));

    const previewed = stubApi("post", "/ghassabi/breakdowns/preview", {
      sourceCost: "154080000",
      wasteKg: 9.692,
      cuts: [cut({ kg: 7, expectedKg: 6.42 }), cut({ itemId: "shoulder", name: "سردست گوسفندی", kg: 4.6, expectedKg: 4.708 })],
    });
    await user.click(within(dialog).getByRole("button", { name: "پیش‌نمایش" }));
    const preview = await within(dialog).findByTestId("breakdown-preview");
    expect(previewed[0].body).toEqual({
      templateId: "t1",
      sourceItemId: "lamb",
      sourceKg: 21.4,
      cuts: [
        { itemId: "leg", kg: 7 },
        { itemId: "shoulder", kg: 4.708 },
      ],
    });
    expect(preview).toHaveTextContent("بهای مبدأ ۱۵۴٬۰۸۰٬۰۰۰");
    expect(preview).toHaveTextContent("افت ۹٫۶۹۲ کیلو");
    const [, legRow, shoulderRow] = within(preview).getAllByRole("row");
    expect(within(legRow).getByText("۶٫۴۲")).toHaveAttribute("data-strays", "true");
    expect(within(shoulderRow).getByText("۴٫۷۰۸")).not.toHaveAttribute("data-strays");

    const stored = stubApi("post", "/ghassabi/breakdowns", { number: 41 });
    await user.click(within(dialog).getByRole("button", { name: "ثبت تفکیک" }));
    expect(await screen.findByText("تفکیک ۴۱ ثبت شد")).toBeInTheDocument();
    expect(stored[0].body).toEqual(previewed[0].body);
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
  });

  it("sends a processing without template with its note, and any edit drops the preview", async () => {
    const { user } = breakdownPage();
    const dialog = await openBreakdown(user);
    const ask = within(dialog).getByRole("button", { name: "پیش‌نمایش" });
    await user.selectOptions(within(dialog).getByLabelText("کالای مبدأ"), "shoulder");
    await user.type(within(dialog).getByLabelText("وزن مبدأ (کیلو)"), "10");
    await user.selectOptions(within(dialog).getByLabelText("قطعه / محصول ردیف ۱"), "mince");
    await user.type(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"), "0");
    expect(ask).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"));
    await user.type(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"), "9/7");
    const previewed = stubApi("post", "/ghassabi/breakdowns/preview", { sourceCost: "96000000", wasteKg: 0.3, cuts: [] });
    await user.click(ask);
    await within(dialog).findByTestId("breakdown-preview");
    expect(previewed[0].body).toEqual({
      templateId: null,
      sourceItemId: "shoulder",
      sourceKg: 10,
      cuts: [{ itemId: "mince", kg: 9.7 }],
      note: "آماده‌سازی",
    });
    await user.click(within(dialog).getByRole("button", { name: "ردیف" }));
    expect(within(dialog).queryByTestId("breakdown-preview")).not.toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "پیش‌نمایش" })).toBeEnabled();
  });

  it("drops a preview that comes after the weight changed, and stores what was previewed", async () => {
    const { user } = breakdownPage();
    const dialog = await openBreakdown(user);
    await user.selectOptions(within(dialog).getByLabelText("کالای مبدأ"), "shoulder");
    const weight = within(dialog).getByLabelText("وزن مبدأ (کیلو)");
    await user.type(weight, "10");
    await user.selectOptions(within(dialog).getByLabelText("قطعه / محصول ردیف ۱"), "mince");
    await user.type(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"), "9");
    const gate = holdAnswers();
    const previewed = stubApi("post", "/ghassabi/breakdowns/preview", async (call) => {
      if ((call.body as { sourceKg: number }).sourceKg === 10) await gate.held();
      return { sourceCost: "96000000", wasteKg: 0.3, cuts: [] };
    });
    await user.click(within(dialog).getByRole("button", { name: "پیش‌نمایش" }));
    await waitFor(() => expect(previewed).toHaveLength(1));
    await user.clear(weight);
    await user.type(weight, "12");
    await act(async () => gate.release());
    await waitFor(() => expect(within(dialog).getByRole("button", { name: "پیش‌نمایش" })).toBeEnabled());
    expect(within(dialog).queryByTestId("breakdown-preview")).not.toBeInTheDocument();
    const stored = stubApi("post", "/ghassabi/breakdowns", { number: 42 });
    await user.click(within(dialog).getByRole("button", { name: "پیش‌نمایش" }));
    await within(dialog).findByTestId("breakdown-preview");
    await user.click(within(dialog).getByRole("button", { name: "ثبت تفکیک" }));
    await screen.findByText("تفکیک ۴۲ ثبت شد");
    expect(stored.map((c) => (c.body as { sourceKg: number }).sourceKg)).toEqual([12]);
  });

  it("tells that a template's shares pass 100%, applies the choice and keeps the rows", async () => {
    const { user } = breakdownPage([lambTemplate, overTemplate]);
    const dialog = await openBreakdown(user);
    await user.type(within(dialog).getByLabelText("وزن مبدأ (کیلو)"), "20");
    await user.selectOptions(within(dialog).getByLabelText("قطعه / محصول ردیف ۱"), "mince");
    await user.type(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱"), "5");
    await user.selectOptions(within(dialog).getByLabelText("الگو"), "t2");
    expect(await screen.findByText("جمع سهم قطعات از ۱۰۰٪ بیشتر است")).toBeInTheDocument();
    expect(within(dialog).getByLabelText("کالای مبدأ")).toHaveValue("lamb");
    expect(within(dialog).getByLabelText("قطعه / محصول ردیف ۱")).toHaveValue("mince");
    expect(within(dialog).getByLabelText("وزن واقعی (کیلو) ردیف ۱")).toHaveValue("5");
    expect(within(dialog).queryByLabelText("قطعه / محصول ردیف ۲")).not.toBeInTheDocument();
  });

  it.each([
    ["100.5", false, "جمع سهم‌ها ۱۰۰٫۵٪، افت مورد انتظار ۰٪"],
    ["100", true, "جمع سهم‌ها ۱۰۰٪، افت مورد انتظار ۰٪"],
    ["97", true, "جمع سهم‌ها ۹۷٪، افت مورد انتظار ۳٪"],
  ])("a template whose shares add up to %s can be stored: %s", async (last, allowed, sumLine) => {
    const { user } = breakdownPage();
    await user.click(await screen.findByRole("button", { name: "الگوی تفکیک" }));
    const dialog = await screen.findByRole("dialog", { name: "الگوی تفکیک" });
    await waitFor(() => expect(within(dialog).getByLabelText("لاشه / مبدأ")).toHaveTextContent("لاشه گوسفند"));
    await user.type(within(dialog).getByLabelText("نام الگو"), "گوسفند");
    await user.selectOptions(within(dialog).getByLabelText("لاشه / مبدأ"), "lamb");
    await user.selectOptions(within(dialog).getByLabelText("قطعه ردیف ۱"), "leg");
    await user.type(within(dialog).getByLabelText("سهم وزنی ٪ ردیف ۱"), last);
    expect(within(dialog).getByText(sumLine)).toBeInTheDocument();
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    if (!allowed) {
      expect(save).toBeDisabled();
      return;
    }
    const posted = stubApi("post", "/ghassabi/templates", {});
    await user.click(save);
    expect(await screen.findByText("الگو ذخیره شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ name: "گوسفند", sourceItemId: "lamb", cuts: [{ itemId: "leg", sharePct: Number(last) }] });
  });
});

describe("cold storage", () => {
  const board: ColdBoard = {
    units: [
      { name: "یخچال ویترین", range: { label: "۰ تا ۴ درجه" }, last: { temp: 2.5, status: "ok", at: "2025-03-01T08:00:00Z" }, alerts7d: 0 },
      { name: "فریزر", range: { label: "−۲۵ تا −۱۸ درجه" }, last: { temp: -16, status: "high", at: "2025-03-01T09:00:00Z" }, alerts7d: 2 },
    ],
    readings: [{ id: "r1", at: "2025-03-01T09:00:00Z", unit: "فریزر", temp: -16, status: "high", note: "باز ماندن در هنگام تخلیه" }],
  };

  const coldPage = () => {
    stubApi("get", "/ghassabi/cold", board);
    return renderWithProviders(
      <ToastProvider>
        <ColdPage />
      </ToastProvider>,
    );
  };

  it("shows a freezer's last reading with the minus after the size, and its alerts", async () => {
    coldPage();
    expect(await screen.findAllByText("۱۶−°")).toHaveLength(2);
    expect(screen.getByText(/۲ هشدار در ۷ روز/)).toBeInTheDocument();
    expect(screen.getAllByText("گرم‌تر از مجاز")).toHaveLength(2);
  });

  it.each([
    ["−۱۸", "low", -18, "دما ثبت شد — سردتر از مجاز"],
    ["۳٫۵", "ok", 3.5, "دما ثبت شد"],
  ])("sends %s as a number and tells the service's verdict", async (typed, status, temp, notice) => {
    const { user } = coldPage();
    const input = await screen.findByLabelText("دما (درجه)");
    await user.selectOptions(screen.getByLabelText("یخچال / فریزر"), "فریزر");
    await user.type(input, typed);
    const posted = stubApi("post", "/ghassabi/cold", { status });
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText(notice)).toBeInTheDocument();
    expect(posted[0].body).toEqual({ unit: "فریزر", temp });
    expect(input).toHaveValue("");
  });

  it("refuses a temperature with a comma", async () => {
    const { user } = coldPage();
    await user.type(await screen.findByLabelText("دما (درجه)"), "3,5");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
  });
});
