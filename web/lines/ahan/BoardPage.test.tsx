import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { formatJalali } from "@/framework/value";
import { holdAnswers, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { BoardPage } from "./BoardPage";
import type { SteelBoardRow } from "./queries";

const row = (over: Partial<SteelBoardRow> & { itemId: string; name: string }): SteelBoardRow => ({
  category: "میلگرد",
  code: "R16",
  pieceKg: "18.960",
  pieceUnit: "شاخه",
  pricePerKg: "315000",
  previousPerKg: null,
  changedAt: null,
  pricePerPiece: "5972400",
  pricePerTon: "315000000",
  stockPieces: 1200,
  stockKg: "22752.000",
  ...over,
});

const BOARD = [
  row({ itemId: "r12", name: "میلگرد ۱۲", code: "R12", pricePerKg: "320000", previousPerKg: "310000", changedAt: "2025-03-05T08:00:00Z" }),
  row({ itemId: "r16", name: "میلگرد ۱۶" }),
  row({ itemId: "ipe18", name: "تیرآهن ۱۸۰", pricePerKg: "350000", previousPerKg: "356000" }),
];

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <BoardPage />
    </ToastProvider>,
    { tenant },
  );

describe("daily price board", () => {
  it("shows rows with their change, counts pending prices and posts them in table order", async () => {
    stubApi("get", "/ahan/board", BOARD);
    const { user } = page();
    const r12 = (await screen.findByText("میلگرد ۱۲")).closest("tr")!;
    expect(within(r12).getByText(/▲/).textContent).toContain("، " + formatJalali(new Date("2025-03-05T08:00:00Z"), "MM/dd"));
    expect(within(screen.getByText("تیرآهن ۱۸۰").closest("tr")!).getByText(/▼/)).toHaveClass("text-green-700");
    expect(within(r12).getByText("۲۲٬۷۵۲ کیلو")).toBeInTheDocument();

    const send = screen.getByRole("button", { name: "ثبت قیمت روز (۰)" });
    expect(send).toBeDisabled();
    await user.type(screen.getByLabelText("قیمت جدید تیرآهن ۱۸۰"), "351000");
    await user.type(screen.getByLabelText("قیمت جدید میلگرد ۱۶"), "315000");
    await user.type(screen.getByLabelText("قیمت جدید میلگرد ۱۲"), "0");
    await user.type(screen.getByLabelText("قیمت جدید میلگرد ۱۲"), "{backspace}۳۲۵۰۰۰");
    expect(screen.getByRole("button", { name: "ثبت قیمت روز (۲)" })).toBeEnabled();

    const posted = stubApi("post", "/ahan/prices", { changed: 2 });
    const refetched = stubApi("get", "/ahan/board", BOARD);
    await user.click(screen.getByRole("button", { name: "ثبت قیمت روز (۲)" }));
    await screen.findByText("قیمت ۲ مقطع ثبت شد");
    expect(posted[0].body).toEqual({
      title: "قیمت روز " + formatJalali(new Date(), "yyyy/MM/dd"),
      rows: [
        { itemId: "r12", pricePerKg: "325000" },
        { itemId: "ipe18", pricePerKg: "351000" },
      ],
    });
    expect((posted[0].body as { title: string }).title).toMatch(/^قیمت روز [۰-۹]{4}\/[۰-۹]{2}\/[۰-۹]{2}$/);
    await waitFor(() => expect(refetched.length).toBeGreaterThan(0));
    expect(screen.getByLabelText("قیمت جدید تیرآهن ۱۸۰")).toHaveValue("");
    expect(screen.getByRole("button", { name: "ثبت قیمت روز (۰)" })).toBeDisabled();
  });

  it("keeps a price typed while the prices were being sent", async () => {
    stubApi("get", "/ahan/board", BOARD);
    const { user } = page();
    await user.type(await screen.findByLabelText("قیمت جدید تیرآهن ۱۸۰"), "351000");
    const gate = holdAnswers();
    stubApi("post", "/ahan/prices", async () => {
      await gate.held();
      return { changed: 1 };
    });
    await user.click(screen.getByRole("button", { name: "ثبت قیمت روز (۱)" }));
    await user.type(screen.getByLabelText("قیمت جدید میلگرد ۱۶"), "316000");
    await act(async () => gate.release());
    await screen.findByText("قیمت ۱ مقطع ثبت شد");
    expect(screen.getByLabelText("قیمت جدید تیرآهن ۱۸۰")).toHaveValue("");
    expect(screen.getByLabelText("قیمت جدید میلگرد ۱۶")).toHaveValue("316٬000");
    expect(screen.getByRole("button", { name: "ثبت قیمت روز (۱)" })).toBeEnabled();
  });

  it("hides the price column and the send button without the pricing right", async () => {
    stubApi("get", "/ahan/board", BOARD);
    page(testTenantContext({ me: { permissions: ["inventory.items.manage"], mode: "accountant", role: "انباردار" } }));
    await screen.findByText("میلگرد ۱۶");
    expect(screen.queryByText("قیمت جدید کیلو")).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /ثبت قیمت روز/ })).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "افزودن مقطع" })).toBeInTheDocument();
  });

  it("shows a failed board with a retry, and an empty one with its call to add", async () => {
    stubError("get", "/ahan/board", 500, { message: "خطای سرور" });
    const { user } = page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/ahan/board", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("مقطعی تعریف نشده")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "افزودن مقطع" })).toHaveLength(2);
  });
});

describe("new section", () => {
  const open = async () => {
    stubApi("get", "/ahan/board", []);
    stubApi("get", "/item-categories", [{ id: "c1", name: "میلگرد" }]);
    const r = page();
    await r.user.click((await screen.findAllByRole("button", { name: "افزودن مقطع" }))[0]);
    await screen.findByRole("dialog");
    return r;
  };

  it("previews rebar 16 with its bundle and piece price, and posts the typed dimensions", async () => {
    const { user } = await open();
    const preview = screen.getByTestId("section-preview");
    expect(preview.textContent).toBe("«میلگرد ۱۶» — هر شاخه ۱۸٫۹۶۰ کیلو، هر بندیل ۱۰۵ شاخه (۱۹۹۰٫۸۰۰ کیلو)");
    await user.type(screen.getByLabelText("کارخانه/برند"), "ذوب‌آهن");
    await user.type(screen.getByLabelText("قیمت هر کیلو"), "315000");
    expect(preview.textContent).toContain("، قیمت هر شاخه ۵٬۹۷۲٬۴۰۰");
    await user.selectOptions(screen.getByLabelText("گروه"), "c1");

    const posted = stubApi("post", "/ahan/catalog", undefined);
    stubApi("get", "/ahan/board", []);
    await user.click(screen.getByRole("button", { name: "ساخت کالا" }));
    await screen.findByText("مقطع با واحدهای شاخه، تن و بندیل ساخته شد");
    expect(posted[0].body).toEqual({
      entries: [{ spec: { section: "rebar", size: 16 }, brand: "ذوب‌آهن", categoryId: "c1", pricePerKg: "315000" }],
    });
  });

  it.each<[string, Record<string, string>, string, unknown]>([
    ["box", { "ضلع اول (میلی‌متر)": "40", "ضخامت (میلی‌متر)": "2" }, "«قوطی ۴۰×۴۰×۲» — هر شاخه ۱۴٫۳۱۶ کیلو", { section: "box", size: 40, thickness: 2 }],
    ["sheet", { "ضخامت (میلی‌متر)": "3" }, "«ورق ۳ میل ۱٫۲۵×۶» — هر برگ ۱۷۶٫۶۲۸ کیلو", { section: "sheet", size: 0, thickness: 3, width: 1.25 }],
    ["pipe", { "قطر خارجی (میلی‌متر)": "۶۰", "ضخامت (میلی‌متر)": "۳", "طول (متر، پیش‌فرض ۶)": "3" }, "«لوله ۶۰×۳» — هر شاخه ۱۲٫۶۵۱ کیلو", { section: "pipe", size: 60, thickness: 3, length: 3 }],
  ])("%s: fields by kind, preview and spec", async (kind, typed, head, spec) => {
    const { user } = await open();
    await user.selectOptions(screen.getByLabelText("نوع مقطع"), kind);
    for (const [label, text] of Object.entries(typed)) {
      await user.clear(screen.getByLabelText(label));
      await user.type(screen.getByLabelText(label), text);
    }
    expect(screen.getByTestId("section-preview").textContent).toMatch(new RegExp("^" + head.replace(/[()×.]/g, "\\$&")));
    if (kind === "sheet") expect(screen.getByTestId("section-preview").textContent).not.toContain("بندیل");
    const posted = stubApi("post", "/ahan/catalog", undefined);
    stubApi("get", "/ahan/board", []);
    await user.click(screen.getByRole("button", { name: "ساخت کالا" }));
    await waitFor(() => expect(posted).toHaveLength(1));
    expect((posted[0].body as { entries: Array<{ spec: unknown }> }).entries[0].spec).toEqual(spec);
  });

  it.each<[string, string, string, string]>([
    ["ipe", "شماره تیرآهن", "190", "تیرآهن IPE ۱۹۰ در جدول استاندارد نیست"],
    ["rebar", "قطر (میلی‌متر)", "", "ابعاد را کامل وارد کنید"],
    ["rebar", "قطر (میلی‌متر)", "۱۲ میل", "ابعاد را کامل وارد کنید"],
  ])("%s %s %j shows %s and keeps the button disabled", async (kind, label, size, message) => {
    const { user } = await open();
    await user.selectOptions(screen.getByLabelText("نوع مقطع"), kind);
    await user.clear(screen.getByLabelText(label));
    if (size) await user.type(screen.getByLabelText(label), size);
    expect(screen.getByTestId("section-preview").textContent).toBe(message);
    expect(screen.getByRole("button", { name: "ساخت کالا" })).toBeDisabled();
  });

  it("keeps the dialog and its entries when the service refuses", async () => {
    const { user } = await open();
    stubError("post", "/ahan/catalog", 400, { message: "کد تکراری است" });
    await user.type(screen.getByLabelText("کد (اختیاری)"), "R16");
    await user.click(screen.getByRole("button", { name: "ساخت کالا" }));
    expect(await screen.findByText("کد تکراری است")).toBeInTheDocument();
    expect(screen.getByLabelText("کد (اختیاری)")).toHaveValue("R16");
  });
});
