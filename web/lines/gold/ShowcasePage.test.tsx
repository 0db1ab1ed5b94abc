import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext, type StubCall } from "@/test";
import type { TenantContext } from "@/frame/session";
import { ShowcasePage } from "./ShowcasePage";
import type { GoldPiece } from "./showcase";

const piece = (over: Partial<GoldPiece> & { id: number; tag: string }): GoldPiece => ({
  kind: "انگشتر", title: "رینگ", weight: "5.25", karat: 750, wageKind: "percent", wageValue: "1250",
  profitBp: 700, source: "new", consignor: null, status: "in-stock", ...over,
});

const PIECES = [
  piece({ id: 1, tag: "G1" }),
  piece({ id: 2, tag: "G2", weight: "3.5", wageKind: "per-gram", wageValue: "2000000" }),
  piece({ id: 3, tag: "G3", weight: "1.25", source: "consignment", consignor: "کارگاه نور", kind: "النگو" }),
];

const persons = [{ id: "p9", displayName: "کارگاه نور", mobile: "09120000009" }];

function page(tenant?: TenantContext) {
  stubApi("get", "/persons", { items: persons, total: 1 });
  const lists = stubApi("get", "/gold/pieces", (call: StubCall) =>
    call.url.searchParams.get("search") === "النگو" ? PIECES.filter((p) => p.kind === "النگو") : PIECES,
  );
  const r = renderWithProviders(
    <ToastProvider>
      <ShowcasePage />
    </ToastProvider>,
    { tenant },
  );
  return { ...r, lists };
}

describe("gold pieces list", () => {
  it("sums the weight in milligrams and shows wages, profit and the return button", async () => {
    const { lists } = page();
    expect(await screen.findByText("۳ قطعه، ۱۰ گرم")).toBeInTheDocument();
    expect(lists[0].url.searchParams.get("status")).toBe("in-stock");
    expect(lists[0].url.searchParams.has("search")).toBe(false);
    expect(screen.getAllByText("درصدی ۱۲٫۵٪")).toHaveLength(2);
    expect(screen.getByText("هر گرم ۲٬۰۰۰٬۰۰۰ هر گرم")).toBeInTheDocument();
    expect(screen.getAllByText("۷٪")).toHaveLength(3);
    expect(screen.getAllByRole("button", { name: "برگشت امانی" })).toHaveLength(1);
  });

  it("counts weights the service keeps with more than three decimals in the title", async () => {
    stubApi("get", "/persons", { items: persons, total: 1 });
    stubApi("get", "/gold/pieces", [piece({ id: 1, tag: "G1", weight: "2.0005" }), piece({ id: 2, tag: "G2", weight: "3.1234" })]);
    renderWithProviders(
      <ToastProvider>
        <ShowcasePage />
      </ToastProvider>,
    );
    expect(await screen.findByText("۲ قطعه، ۵٫۱۲۴ گرم")).toBeInTheDocument();
  });

  it("hands a consignment piece back", async () => {
    const { user } = page();
    const back = stubApi("post", "/gold/pieces/3/return", undefined);
    await user.click(await screen.findByRole("button", { name: "برگشت امانی" }));
    expect(await screen.findByText("قطعه به امانت‌دهنده برگشت")).toBeInTheDocument();
    expect(back).toHaveLength(1);
  });

  it("hides the writes without the permission", async () => {
    page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    await screen.findByText("۳ قطعه، ۱۰ گرم");
    expect(screen.queryByRole("button", { name: "قطعه جدید" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ذوب طلای مستعمل" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "برگشت امانی" })).not.toBeInTheDocument();
  });

  it("prints only the selected pieces still listed, in list order", async () => {
    const { user } = page();
    await user.click(await screen.findByLabelText("انتخاب G3"));
    await user.click(screen.getByLabelText("انتخاب G1"));
    expect(screen.getByLabelText("انتخاب همه")).not.toBeChecked();
    await user.click(screen.getByLabelText("انتخاب G2"));
    expect(screen.getByLabelText("انتخاب همه")).toBeChecked();
    await user.click(screen.getByRole("button", { name: "چاپ اتیکت (۳)" }));
    const tags = within(await screen.findByRole("dialog", { name: "چاپ اتیکت" })).getAllByTestId("gold-tag");
    expect(tags.map((t) => within(t).getByText(/^G\d$/).textContent)).toEqual(["G1", "G2", "G3"]);
    expect(tags[0]).toHaveTextContent("۵٫۲۵ گرم، عیار ۷۵۰");
    expect(tags[0]).toHaveTextContent("اجرت ۱۲٫۵٪");
    expect(tags[1]).toHaveTextContent("اجرت هر گرم");
    await user.click(screen.getAllByRole("button", { name: "بستن" }).at(-1)!);

    await user.type(screen.getByLabelText("جستجو"), "النگو");
    await screen.findByText("۱ قطعه، ۱٫۲۵ گرم");
    expect(screen.getByLabelText("انتخاب همه")).not.toBeChecked();
    await user.click(screen.getByRole("button", { name: "چاپ اتیکت (۳)" }));
    const left = within(screen.getByRole("dialog", { name: "چاپ اتیکت" })).getAllByTestId("gold-tag");
    expect(left.map((t) => within(t).getByText(/^G\d$/).textContent)).toEqual(["G3"]);
  });
});

describe("new gold piece", () => {
  it("sends the wage in hundredths of a percent and the typed tag in upper-case Latin", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قطعه جدید" }));
    await user.type(await screen.findByLabelText("نوع"), "انگشتر");
    await user.type(screen.getByLabelText("اتیکت (خالی = خودکار)"), "g۱۰");
    await user.type(screen.getByLabelText("وزن (گرم)"), "۵٫۲۵");
    await user.type(screen.getByLabelText("اجرت (درصد)"), "12.5");
    await user.selectOptions(screen.getByLabelText("منبع"), "consignment");
    expect(screen.getByRole("button", { name: "ثبت و چاپ اتیکت" })).toBeDisabled();
    await user.click(screen.getByLabelText("امانت‌دهنده (همکار/سازنده)"));
    await user.click(await screen.findByRole("option", { name: /کارگاه نور/ }));
    const created = piece({ id: 10, tag: "G10", title: "" });
    const posted = stubApi("post", "/gold/pieces", created);
    await user.click(screen.getByRole("button", { name: "ثبت و چاپ اتیکت" }));
    expect(await screen.findByText("قطعه با اتیکت G10 ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({
      tag: "G10", kind: "انگشتر", title: "", source: "consignment", weight: "5.25", karat: 750, wageKind: "percent",
      wageValue: "1250", profitBp: 700, stone: "0", consignorId: "p9", makerWage: "0",
    });
    await waitFor(() => expect(within(screen.getByRole("dialog", { name: "چاپ اتیکت" })).getAllByTestId("gold-tag")).toHaveLength(1));
  });

  it.each([
    ["", 750],
    ["۹۰۰", 900],
  ])("sends a fineness typed %j as %i", async (typed, karat) => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قطعه جدید" }));
    await user.type(await screen.findByLabelText("نوع"), "گوشواره");
    await user.type(screen.getByLabelText("وزن (گرم)"), "2");
    const fineness = screen.getByLabelText("عیار (در هزار)");
    await user.clear(fineness);
    if (typed) await user.type(fineness, typed);
    const posted = stubApi("post", "/gold/pieces", piece({ id: 12, tag: "G12" }));
    await user.click(screen.getByRole("button", { name: "ثبت و چاپ اتیکت" }));
    expect(await screen.findByText("قطعه با اتیکت G12 ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toMatchObject({ weight: "2", karat });
  });

  it("refuses a fineness that is no whole number", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قطعه جدید" }));
    await user.type(await screen.findByLabelText("نوع"), "گوشواره");
    await user.type(screen.getByLabelText("وزن (گرم)"), "2");
    const fineness = screen.getByLabelText("عیار (در هزار)");
    await user.clear(fineness);
    await user.type(fineness, "75.5");
    expect(fineness).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "ثبت و چاپ اتیکت" })).toBeDisabled();
  });

  it("shows the barcode's own message on a tag it cannot draw", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قطعه جدید" }));
    await user.type(await screen.findByLabelText("نوع"), "گوشواره");
    await user.type(screen.getByLabelText("وزن (گرم)"), "2");
    stubApi("post", "/gold/pieces", piece({ id: 11, tag: "طلا۱" }));
    await user.click(screen.getByRole("button", { name: "ثبت و چاپ اتیکت" }));
    const sheet = await screen.findByRole("dialog", { name: "چاپ اتیکت" });
    expect(within(sheet).getByText("فقط کاراکترهای ASCII در بارکد مجاز است")).toBeInTheDocument();
  });

  it("records a melt and reports the loss", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ذوب طلای مستعمل" }));
    await user.type(await screen.findByLabelText("وزن طلای مستعمل (گرم ۱۸ عیار)"), "10");
    await user.type(screen.getByLabelText("وزن آب‌شده تحویلی (گرم)"), "۹/۸۵");
    const melted = stubApi("post", "/gold/melt", { lossGrams: "0.15" });
    await user.click(screen.getByRole("button", { name: "ثبت ذوب" }));
    expect(await screen.findByText("ذوب ثبت شد؛ افت ۰٫۱۵ گرم")).toBeInTheDocument();
    expect(melted[0].body).toEqual({ weightIn: "10", weightOut: "9.85", note: "" });
  });
});
