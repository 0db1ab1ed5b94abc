import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, wholeText } from "@/test";
import { KAFSH_DEMO, KAFSH_LINE, SizesPage, type ShoeModel } from "./index";
import { validateDemoSeed } from "@/framework/edition";

const model: ShoeModel = {
  itemId: "m1",
  name: "کفش زنانه ونیز",
  code: "SH-W1",
  sizes: ["36", "37", "38", "39", "40"],
  colors: [
    { color: "مشکی", stock: { "36": 2, "40": 1 }, pairs: 3, broken: ["37", "38", "39"] },
    { color: "قهوه‌ای", stock: { "38": 1, "39": 2, "40": 1 }, pairs: 4, broken: [] },
    { color: "کرم", stock: { "36": 1 }, pairs: 1, broken: [] },
  ],
};
const RUN = { name: "سری زنانه", dist: [36, 37, 38, 39, 40].map((size, i) => ({ size: String(size), qty: [1, 2, 2, 2, 1][i] })) };

const page = (models: ShoeModel[] = [model], runs = [RUN]) => {
  stubApi("get", "/kafsh/models", models);
  stubApi("get", "/kafsh/settings", { runs });
  return renderWithProviders(
    <ToastProvider>
      <SizesPage />
    </ToastProvider>,
  );
};

describe("the shoe shop's demo data", () => {
  it("defines the two size-by-colour models its purchase and sale name", () => {
    expect(KAFSH_LINE.ok).toBe(true);
    const seed = validateDemoSeed(KAFSH_DEMO);
    const models = (seed.archetypes.C as typeof KAFSH_DEMO.archetypes.C).models;
    expect(models.map((m) => m.dims.map((d) => d.name))).toEqual([["سایز", "رنگ"], ["سایز", "رنگ"]]);
    expect(models.map((m) => [m.dims[0].values[0].label, m.dims[0].values.at(-1)!.label])).toEqual([["36", "40"], ["40", "44"]]);
    const item = (key: string) => seed.items.find((i) => i.key === key);
    for (const m of models) expect(item(m.item)?.code).toBeTruthy();
    const { purchases, sales } = KAFSH_DEMO.modules.footwear;
    for (const p of purchases) {
      const model = models.find((m) => m.item === p.item);
      expect(model).toBeDefined();
      expect(p.colors.every((c) => model!.dims[1].values.some((v) => v.label === c))).toBe(true);
    }
    // each sold code names a cell: the model's code, a size code and a colour code
    const cells = models.flatMap((m) =>
      m.dims[0].values.flatMap((size) => m.dims[1].values.map((colour) => `${item(m.item)!.code}-${size.code}-${colour.code}`)),
    );
    for (const sale of sales) for (const code of sale.codes) expect(cells).toContain(code);
  });
});

describe("shoe sizes", () => {
  it("marks the broken sizes of a colour in its grid", async () => {
    page();
    const card = await screen.findByTestId("model-m1");
    expect(within(card).getByText(wholeText("کفش زنانه ونیز (SH-W1)"))).toBeInTheDocument();
    const rows = within(card).getAllByRole("row");
    const broken = (i: number) => [...rows[i].querySelectorAll<HTMLTableCellElement>("[data-broken]")].map((c) => c.cellIndex);
    expect(broken(1)).toEqual([2, 3, 4]);
    expect(broken(2)).toEqual([]);
  });

  it("buys 2 runs in 3 colours as 48 pairs", async () => {
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "تولیدی پارسا", mobile: null }], total: 1 });
    const posted = stubApi("post", "/kafsh/purchase", { number: 905, pairs: 48 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "خرید سری کفش زنانه ونیز" }));
    await user.click(await screen.findByLabelText("تأمین‌کننده"));
    await user.click(await screen.findByRole("option", { name: /تولیدی پارسا/ }));
    const series = screen.getByLabelText("تعداد سری هر رنگ");
    await user.clear(series);
    await user.type(series, "دو");
    for (const c of ["مشکی", "قهوه‌ای", "کرم"]) await user.click(screen.getByLabelText(c));
    await user.type(screen.getByLabelText("قیمت هر جفت"), "1200000");
    // Letters are refused, never read as 0 or 1 runs.
    expect(screen.getByRole("button", { name: "ثبت خرید" })).toBeDisabled();
    await user.clear(series);
    await user.type(series, "۲");
    expect(screen.getByText("توزیع: ۳۶×۱، ۳۷×۲، ۳۸×۲، ۳۹×۲، ۴۰×۱، جمع ۴۸ جفت")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ثبت خرید" }));
    await screen.findByText("فاکتور خرید ۹۰۵ با ۴۸ جفت ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      itemId: "m1",
      colors: ["مشکی", "قهوه‌ای", "کرم"],
      runName: "سری زنانه",
      series: 2,
      unitPrice: "1200000",
    });
  });

  it.each<[string, string, string | null]>([
    ["a fraction of a run", "1.5", null],
    ["a fraction typed the Persian way", "۱٫۵", null],
    ["a fraction with a slash", "1/5", null],
    ["no run", "0", "«تعداد سری هر رنگ» را اصلاح کنید"],
  ])("buys nothing for %s (%j)", async (_name, typed, reason) => {
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "تولیدی پارسا", mobile: null }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "خرید سری کفش زنانه ونیز" }));
    await user.click(await screen.findByLabelText("تأمین‌کننده"));
    await user.click(await screen.findByRole("option", { name: /تولیدی پارسا/ }));
    const series = await screen.findByLabelText("تعداد سری هر رنگ");
    await user.clear(series);
    await user.type(series, typed);
    await user.click(screen.getByLabelText("مشکی"));
    await user.type(screen.getByLabelText("قیمت هر جفت"), "1200000");
    expect(screen.getByRole("button", { name: "ثبت خرید" })).toBeDisabled();
    if (reason === null) expect(series).toHaveAttribute("aria-invalid", "true");
    else expect(screen.getByText(reason)).toBeInTheDocument();
  });

  it("says a run without pairs is the run to change, not the number of runs", async () => {
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "تولیدی پارسا", mobile: null }], total: 1 });
    const { user } = page([model], [{ name: "سری خالی", dist: [{ size: "36", qty: 0 }] }]);
    await user.click(await screen.findByRole("button", { name: "خرید سری کفش زنانه ونیز" }));
    await user.click(await screen.findByLabelText("تأمین‌کننده"));
    await user.click(await screen.findByRole("option", { name: /تولیدی پارسا/ }));
    await user.click(await screen.findByLabelText("مشکی"));
    await user.type(screen.getByLabelText("قیمت هر جفت"), "1200000");
    expect(screen.getByRole("button", { name: "ثبت خرید" })).toBeDisabled();
    expect(screen.getByText("«سری» جفتی ندارد؛ سری دیگری انتخاب کنید")).toBeInTheDocument();
    expect(screen.queryByText("«تعداد سری هر رنگ» را اصلاح کنید")).toBeNull();
  });

  it("stores the runs read from their text, blank names dropped", async () => {
    const put = stubApi("put", "/kafsh/settings", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سری‌های سایز" }));
    expect(await screen.findByLabelText("توزیع ۱")).toHaveValue("۳۶:۱ ۳۷:۲ ۳۸:۲ ۳۹:۲ ۴۰:۱");
    await user.click(screen.getByRole("button", { name: /سری جدید/ }));
    await user.click(screen.getByRole("button", { name: /سری جدید/ }));
    await user.type(screen.getByLabelText("نام سری ۲"), "  سری کوچک ");
    await user.type(screen.getByLabelText("توزیع ۲"), "۳۶:۱،۳۷:۲ 38:");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("سری‌ها ذخیره شد");
    expect(put[0].body).toEqual({
      runs: [
        RUN,
        { name: "سری کوچک", dist: [{ size: "36", qty: 1 }, { size: "37", qty: 2 }, { size: "38", qty: 0 }] },
      ],
    });
  });

  it.each(["38:1.5", "38:۲٫۵", "38:دو"])("keeps the runs unsaved while a count reads %j", async (typed) => {
    const put = stubApi("put", "/kafsh/settings", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سری‌های سایز" }));
    const dist = await screen.findByLabelText("توزیع ۱");
    await user.clear(dist);
    await user.type(dist, "36:1 " + typed);
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    expect(screen.getByText(/در «توزیع ۱» عدد درستی نیست$/)).toBeInTheDocument();
    await user.clear(dist);
    await user.type(dist, "36:1 38:2");
    await user.click(save);
    await screen.findByText("سری‌ها ذخیره شد");
    expect(put[0].body).toEqual({ runs: [{ name: "سری زنانه", dist: [{ size: "36", qty: 1 }, { size: "38", qty: 2 }] }] });
  });

  it.each<[string, string[] | null]>([
    ["42", ["آمریکایی مردانه: ۹", "آمریکایی زنانه: ۱۰٫۵", "طول پا: ۲۶٫۵ سانتی‌متر"]],
    ["۵۰", ["آمریکایی مردانه: ۱۷", "آمریکایی زنانه: ۱۸٫۵", "طول پا: ۳۱٫۸ سانتی‌متر"]],
    ["29", null],
    ["abc", null],
  ])("converts the European size %s", async (typed, lines) => {
    const { user } = page([]);
    await screen.findByText("مدل ماتریسی با سایز و رنگ نیست");
    const box = screen.getByLabelText("سایز اروپایی");
    await user.clear(box);
    await user.type(box, typed);
    const shown = screen.queryByTestId("conversion");
    if (lines === null) expect(shown).toBeNull();
    else expect([...shown!.children].map((c) => c.textContent)).toEqual(lines);
  });

  it("shows a failed model list with a retry", async () => {
    stubError("get", "/kafsh/models", 500, { message: "خطای سرور" });
    stubApi("get", "/kafsh/settings", { runs: [] });
    renderWithProviders(<SizesPage />);
    expect(await screen.findByRole("button", { name: /تلاش دوباره/ })).toBeInTheDocument();
  });
});
