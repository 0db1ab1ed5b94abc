import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { KASHI_LINE } from "./config";
import { LotsPage, type TileStock } from "./LotsPage";
import { cartonsFor, tileAreas } from "./model";

const F6060: TileStock = {
  itemId: "f6060",
  name: "سرامیک کف ۶۰×۶۰ طرح مرمر",
  grade: "درجه یک",
  totalM2: "430.56",
  size: "60×60",
  cartonM2: 1.44,
  pricePerM2: "5200000",
  lots: [
    { lot: "1-T12", m2: "288", cartons: 200 },
    { lot: "1-T14", m2: "142.56", cartons: null },
  ],
};
const LOOSE: TileStock = { ...F6060, itemId: "loose", name: "سنگ لاشه", cartonM2: null, size: "—", lots: [] };

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <LotsPage />
    </ToastProvider>,
    { tenant },
  );

describe("tile arithmetic", () => {
  it.each<[number, number, number, number | null, string | null]>([
    [20, 10, 1.44, 16, "23.040"],
    [12.96, 0, 1.44, 9, "12.960"],
    [20, 50, 1.44, 21, "30.240"],
    [20, 51, 1.44, null, null],
    [20, -1, 1.44, null, null],
    [0, 10, 1.44, null, null],
    [20, 10, 0, null, null],
  ])("%s m² with %s%% waste on %s m² cartons: %s cartons", (area, waste, carton, cartons, delivered) => {
    const r = cartonsFor(area, waste, carton, 5200000n);
    expect(r?.cartons ?? null).toBe(cartons);
    expect(r?.areaM2 ?? null).toBe(delivered);
  });

  it("prices the delivered area to the nearest rial", () => {
    expect(cartonsFor(20, 10, 1.44, 5200000n)?.price).toBe(119808000n);
    // 3 × 0.333 = 0.999 m² at 1500 is 1498.5 rials.
    expect(cartonsFor(0.999, 0, 0.333, 1500n)?.price).toBe(1499n);
  });

  it.each<[number, number, number, { pieceM2: string; cartonM2: string } | null]>([
    [60, 60, 4, { pieceM2: "0.360", cartonM2: "1.440" }],
    [30, 90, 6, { pieceM2: "0.270", cartonM2: "1.620" }],
    [33.3, 33.3, 9, { pieceM2: "0.111", cartonM2: "0.998" }],
    [0, 60, 4, null],
    [60, 60, 0, null],
  ])("a %s × %s tile, %s a carton", (w, l, pieces, areas) => {
    expect(tileAreas(w, l, pieces)).toEqual(areas);
  });
});

describe("lots page", () => {
  it("checks its configuration", () => {
    expect(KASHI_LINE.ok).toBe(true);
  });

  it("lists lots with their cartons, and computes the cartons a floor needs", async () => {
    stubApi("get", "/kashi/lots", [F6060, LOOSE]);
    const { user } = page();
    const row = await screen.findByTestId("tile-f6060");
    expect(within(row).getByText("درجه یک، ۴۳۰٫۵۶ متر")).toBeInTheDocument();
    expect(within(row).getByText("۲۸۸ متر (۲۰۰ کارتن)")).toBeInTheDocument();
    expect(within(row).getByText("۱۴۲٫۵۶ متر")).toBeInTheDocument();
    expect(within(screen.getByTestId("tile-loose")).getByText("ناموجود")).toBeInTheDocument();

    await user.selectOptions(screen.getByLabelText("کاشی"), "f6060");
    await user.type(screen.getByLabelText("مساحت (متر مربع)"), "۲۰");
    expect(screen.getByTestId("carton-result").textContent).toBe("۱۶ کارتن = ۲۳٫۰۴۰ متر مربع، ۱۱۹٬۸۰۸٬۰۰۰");
    await user.clear(screen.getByLabelText("درصد پرت"));
    await user.type(screen.getByLabelText("درصد پرت"), "51");
    expect(screen.queryByTestId("carton-result")).not.toBeInTheDocument();
    expect(screen.queryByText("مقادیر محاسبه نامعتبر است")).not.toBeInTheDocument();
    await user.clear(screen.getByLabelText("درصد پرت"));
    expect(screen.getByTestId("carton-result").textContent).toContain("۱۴ کارتن = ۲۰٫۱۶۰ متر مربع");
    await user.selectOptions(screen.getByLabelText("کاشی"), "loose");
    expect(screen.queryByTestId("carton-result")).not.toBeInTheDocument();
  });

  it("creates a tile once named and priced above 0", async () => {
    stubApi("get", "/kashi/lots", []);
    const { user } = page();
    await screen.findByText("کاشی تعریف نشده");
    await user.click(screen.getAllByRole("button", { name: "کاشی جدید" })[0]);
    expect((await screen.findByTestId("tile-preview")).textContent).toBe("هر عدد ۰٫۳۶۰ متر، هر کارتن ۱٫۴۴۰ متر مربع");
    const make = screen.getByRole("button", { name: "ساخت" });
    await user.type(screen.getByLabelText("نام"), "سرامیک ۶۰×۶۰");
    await user.type(screen.getByLabelText("قیمت هر متر مربع"), "0");
    expect(make).toBeDisabled();
    await user.clear(screen.getByLabelText("قیمت هر متر مربع"));
    await user.type(screen.getByLabelText("قیمت هر متر مربع"), "5200000");
    await user.clear(screen.getByLabelText("تعداد در کارتن"));
    expect(screen.queryByTestId("tile-preview")).not.toBeInTheDocument();
    expect(make).toBeDisabled();
    // Tiles come whole in a carton: a fraction is refused, "/" being a decimal point here.
    for (const typed of ["2.5", "۲/۵"]) {
      await user.type(screen.getByLabelText("تعداد در کارتن"), typed);
      expect(screen.getByLabelText("تعداد در کارتن")).toHaveAttribute("aria-invalid", "true");
      expect(make).toBeDisabled();
      await user.clear(screen.getByLabelText("تعداد در کارتن"));
    }
    await user.type(screen.getByLabelText("تعداد در کارتن"), "۶");
    await user.selectOptions(screen.getByLabelText("درجه"), "تجاری");
    const posted = stubApi("post", "/kashi/tiles", undefined);
    await user.click(make);
    await screen.findByText("کاشی با واحدهای کارتن و عدد ساخته شد");
    expect(posted[0].body).toEqual({ name: "سرامیک ۶۰×۶۰", widthCm: 60, heightCm: 60, piecesPerCarton: 6, grade: "تجاری", pricePerM2: "5200000" });
  });

  it("records breakage on a lot, prefilled with the carton area", async () => {
    stubApi("get", "/kashi/lots", [F6060]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "شکستگی لات 1-T14" }));
    const dialog = await screen.findByRole("dialog", { name: "شکستگی سرامیک کف ۶۰×۶۰ طرح مرمر — لات 1-T14" });
    expect(within(dialog).getByLabelText("متراژ شکسته (متر مربع)")).toHaveValue("1٫44");
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    await user.type(within(dialog).getByLabelText("علت"), "ش");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("علت"), "کست");
    const posted = stubApi("post", "/kashi/breakage", undefined);
    await user.click(save);
    await screen.findByText("شکستگی ثبت شد");
    expect(posted[0].body).toEqual({ itemId: "f6060", lot: "1-T14", qtyM2: "1.44", reason: "شکست" });
  });

  it("hides the writes without rights, and shows a failed list with a retry", async () => {
    stubApi("get", "/kashi/lots", [F6060]);
    const view = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await screen.findByTestId("tile-f6060");
    expect(screen.queryByRole("button", { name: /شکستگی|کاشی جدید/ })).not.toBeInTheDocument();
    view.unmount();
    stubError("get", "/kashi/lots", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
