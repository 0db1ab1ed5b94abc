import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CutsPage, cutPreview, metresText, type GarmentCut } from "./index";

const cut = (over: Partial<GarmentCut> = {}): GarmentCut => ({
  id: "c1",
  number: 14,
  model: "مانتو کتان",
  status: "open",
  createdAt: "2026-12-01T08:00:00Z",
  fabric: "کتان مشکی",
  fabricM: 131.84,
  layers: 40,
  markerM: 3.2,
  sizes: [
    { id: "s", label: "S", planned: 80, sent: 80, good: 30, damaged: 2 },
    { id: "m", label: "M", planned: 80, sent: 50, good: 0, damaged: 0 },
    { id: "l", label: "L", planned: 40, sent: 0, good: 0, damaged: 0 },
  ],
  wip: "52000000",
  fees: "3200000",
  value: "9000000",
  unitCost: null,
  dispatches: [
    {
      id: "d1",
      workshop: "کارگاه نیک",
      fee: "100000",
      sent: 130,
      good: 30,
      damaged: 2,
      status: "open",
      sizes: [
        { id: "s", label: "S", sent: 80, good: 30, damaged: 2 },
        { id: "m", label: "M", sent: 50, good: 0, damaged: 0 },
      ],
    },
  ],
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <CutsPage />
    </ToastProvider>,
  );

type User = ReturnType<typeof page>["user"];

describe("cut preview", () => {
  it.each<[bigint[], bigint, bigint, bigint, bigint, string]>([
    [[2n, 2n, 1n], 40n, 3200n, 300n, 200n, "۱۳۱٫۸۴"],
    [[1n], 1n, 1005n, 0n, 1n, "۱٫۰۱"],
    [[3n], 3n, 1000n, 0n, 9n, "۳"],
    [[1n], 7n, 1250n, 250n, 7n, "۸٫۹۷"],
  ])("case %#", (ratios, layers, marker, waste, pieces, metres) => {
    const p = cutPreview(ratios, layers, marker, waste);
    expect(p.pieces).toBe(pieces);
    expect(metresText(p.centimetres)).toBe(metres);
  });
});

describe("garment cuts", () => {
  it("shows the workshops, the cut and its dispatches", async () => {
    stubApi("get", "/kargah-khayati/cuts", [cut(), cut({ id: "c2", number: 15, sizes: [{ id: "s", label: "S", planned: 10, sent: 10, good: 10, damaged: 0 }], dispatches: [] })]);
    stubApi("get", "/kargah-khayati/workshops", [
      { id: "w1", name: "کارگاه نیک", pieces: 98 },
      { id: "w2", name: "کارگاه سحر", pieces: 0 },
    ]);
    page();
    const card = await screen.findByTestId("cut-14");
    expect(within(card).getByRole("heading", { level: 2, name: "برش ۱۴ — مانتو کتان" })).toBeInTheDocument();
    expect(within(card).getByText(/کتان مشکی ۱۳۱٫۸۴ متر \(۴۰ لایه × ۳٫۲ متر\)/)).toBeInTheDocument();
    expect(within(card).getByText("کارگاه نیک، کارمزد ۱۰۰٬۰۰۰، ارسال ۱۳۰، سالم ۳۰، معیوب ۲، مانده ۹۸")).toBeInTheDocument();
    expect(within(card).getByText("در جریان ساخت ۵۲٬۰۰۰٬۰۰۰، کارمزد دوخت ۳٬۲۰۰٬۰۰۰، ارزش تحویلی ۹٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(card).getByRole("button", { name: "ارسال به کارگاه برش ۱۴" })).toBeInTheDocument();
    expect(within(card).getByRole("button", { name: "تحویل از کارگاه نیک" })).toBeInTheDocument();
    expect(within(screen.getByTestId("cut-15")).queryByRole("button")).toBeNull();
    expect(await screen.findByText("کارگاه نیک: ۹۸ قطعه نزد کارگاه")).toBeInTheDocument();
    expect(screen.getByText("کارگاه سحر: ۰ قطعه نزد کارگاه")).toBeInTheDocument();
  });

  it("hides the badges when the workshops fail, says so, and retries a failed list", async () => {
    stubError("get", "/kargah-khayati/workshops", 500, { message: "خطای کارگاه" });
    stubError("get", "/kargah-khayati/cuts", 500, { message: "فهرست برش‌ها خوانده نشد" });
    const { user } = page();
    const failed = (await screen.findByText("فهرست برش‌ها خوانده نشد")).closest("[role=alert]") as HTMLElement;
    expect(failed).toBeInTheDocument();
    expect(await screen.findByText("خطای کارگاه")).toBeInTheDocument();
    stubApi("get", "/kargah-khayati/cuts", []);
    await user.click(within(failed).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("برشی ثبت نشده")).toBeInTheDocument();
    expect(screen.queryByTestId("workshop-badges")).toBeNull();
  });

  it("sends what is left of each size, a cleared size as 0", async () => {
    stubApi("get", "/kargah-khayati/cuts", [cut()]);
    stubApi("get", "/kargah-khayati/workshops", []);
    stubApi("get", "/persons", { items: [{ id: "w1", displayName: "کارگاه نیک", mobile: null }], total: 1 });
    const posted = stubApi("post", "/kargah-khayati/cuts/c1/dispatches", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ارسال به کارگاه برش ۱۴" }));
    expect(await screen.findByLabelText("S (مانده ۰)")).toHaveValue("0");
    expect(screen.getByLabelText("M (مانده ۳۰)")).toHaveValue("30");
    await user.clear(screen.getByLabelText("L (مانده ۴۰)"));
    expect(screen.getByRole("button", { name: "ثبت ارسال" })).toBeDisabled();
    await user.click(screen.getByLabelText("کارگاه دوخت"));
    await user.click(await screen.findByRole("option", { name: /کارگاه نیک/ }));
    await user.type(screen.getByLabelText("کارمزد هر قطعه"), "120000");
    await user.click(screen.getByRole("button", { name: "ثبت ارسال" }));
    await screen.findByText("ارسال به کارگاه ثبت شد");
    expect(posted[0].body).toEqual({ personId: "w1", fee: "120000", sizes: { s: 0, m: 30, l: 0 } });
  });

  it("returns every open piece as good by default", async () => {
    stubApi("get", "/kargah-khayati/cuts", [cut()]);
    stubApi("get", "/kargah-khayati/workshops", []);
    const posted = stubApi("post", "/kargah-khayati/dispatches/d1/receipts", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل از کارگاه نیک" }));
    expect(await screen.findByText("کارمزد فقط برای قطعات سالم به حساب کارگاه منظور می‌شود.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ثبت تحویل" }));
    await screen.findByText("تحویل ثبت شد و لباس وارد انبار شد");
    expect(posted[0].body).toEqual({ good: { s: 48, m: 50 }, damaged: { s: 0, m: 0 } });
  });
});

describe("new cut", () => {
  const ITEMS = [
    { id: "i1", name: "مانتو کتان" },
    { id: "i2", name: "شومیز" },
    { id: "f1", name: "کتان مشکی" },
  ];
  const variant = (id: string, size: string) => ({ id, attrs: { سایز: size, رنگ: "مشکی" }, qty: 0 });

  function stubForm() {
    stubApi("get", "/kargah-khayati/cuts", []);
    stubApi("get", "/kargah-khayati/workshops", []);
    stubApi("get", "/items", { items: ITEMS, total: ITEMS.length });
    const matrix = (variants: unknown[]) => ({ parent: { salePrice: "0" }, dims: [], priceRules: [], variants });
    stubApi("get", "/x/matrix/i1", matrix([variant("v1", "S"), variant("v2", "M"), variant("v3", "L")]));
    stubApi("get", "/x/matrix/i2", matrix([]));
  }

  async function pick(user: User, label: string, name: string) {
    await user.click(await screen.findByLabelText(label));
    await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
  }

  it("previews 200 pieces and 131.84 m, refuses letters and posts the cut", async () => {
    stubForm();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برش جدید" }));
    expect(await screen.findByLabelText("درصد پرت")).toHaveValue("3");
    await pick(user, "مدل", "مانتو کتان");
    await pick(user, "پارچه", "کتان مشکی");
    await user.type(await screen.findByLabelText("نسبت S / مشکی"), "2");
    await user.type(screen.getByLabelText("نسبت M / مشکی"), "۲");
    await user.type(screen.getByLabelText("نسبت L / مشکی"), "1");
    await user.type(screen.getByLabelText("تعداد لایه"), "40");
    await user.type(screen.getByLabelText("طول مارکر (متر)"), "3.2");
    expect(screen.getByTestId("cut-preview")).toHaveTextContent("۲۰۰ قطعه، پارچه ۱۳۱٫۸۴ متر");

    await user.type(screen.getByLabelText("تعداد لایه"), "x");
    expect(screen.getByRole("button", { name: "ثبت برش" })).toBeDisabled();
    expect(screen.queryByTestId("cut-preview")).toBeNull();
    await user.type(screen.getByLabelText("تعداد لایه"), "{Backspace}");

    const posted = stubApi("post", "/kargah-khayati/cuts", { number: 16 });
    await user.click(screen.getByRole("button", { name: "ثبت برش" }));
    await screen.findByText("برش ۱۶ ثبت و مواد از انبار کسر شد");
    expect(posted[0].body).toEqual({
      modelItemId: "i1",
      fabricItemId: "f1",
      layers: 40,
      markerM: 3.2,
      wastePct: 3,
      ratio: { v1: 2, v2: 2, v3: 1 },
    });
  });

  it("clears the ratios when the model changes and shows the hint for a model without sizes", async () => {
    stubForm();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برش جدید" }));
    await pick(user, "مدل", "مانتو کتان");
    await user.type(await screen.findByLabelText("نسبت S / مشکی"), "2");
    await pick(user, "مدل", "شومیز");
    expect(await screen.findByText("این مدل ماتریس سایز ندارد؛ از صفحه «ماتریس» تعریف کنید.")).toBeInTheDocument();
    await pick(user, "پارچه", "کتان مشکی");
    await user.type(screen.getByLabelText("تعداد لایه"), "40");
    await user.type(screen.getByLabelText("طول مارکر (متر)"), "3.2");
    expect(screen.getByTestId("cut-preview")).toHaveTextContent("۰ قطعه");
    expect(screen.getByRole("button", { name: "ثبت برش" })).toBeDisabled();
    await pick(user, "مدل", "مانتو کتان");
    await waitFor(() => expect(screen.getByLabelText("نسبت S / مشکی")).toHaveValue(""));
  });
});
