import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { RepackPage, type Repack, type RepackPreview } from "./RepackPage";

const ITEMS = {
  items: [
    { id: "raw", name: "پسته خام" },
    { id: "bag", name: "پسته بسته ۲۵۰ گرمی" },
    { id: "roasted", name: "پسته برشته" },
    { id: "wrap", name: "کیسه زیپی" },
  ],
  total: 4,
};

const PREVIEW: RepackPreview = {
  sourceCost: "120000000",
  packCost: "0",
  outputKg: 12,
  lossKg: 0.5,
  lossPct: 4,
  lines: [{ itemId: "roasted", name: "پسته برشته", count: 12, unitCost: "10400000" }],
};

const STORED: Repack = {
  id: "r1",
  number: 17,
  createdAt: "2026-03-05T08:30:00Z",
  kind: "roast",
  source: "پسته خام",
  sourceKg: 12.5,
  lines: [{ itemId: "roasted", name: "پسته برشته", count: 12, unitCost: "10400000" }],
  lossKg: 0.5,
  lossPct: 4,
  cost: "124800000",
};

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <RepackPage />
    </ToastProvider>,
  );

async function openDialog(user: ReturnType<typeof page>["user"]) {
  await user.click(await screen.findByRole("button", { name: "ثبت جدید" }));
  const dialog = await screen.findByRole("dialog", { name: "بسته‌بندی / بو دادن" });
  await within(dialog).findAllByRole("option", { name: "پسته خام" });
  return dialog;
}

describe("repacking and roasting", () => {
  it("lists a stored roast with its source, outputs and loss", async () => {
    stubApi("get", "/ajil/repacks", [STORED]);
    page();
    expect(await screen.findByText("بو دادن")).toBeInTheDocument();
    expect(screen.getByText("پسته خام، ۱۲٫۵ کیلو")).toBeInTheDocument();
    expect(screen.getByText(/پسته برشته × ۱۲ — هر واحد/).textContent).toBe("پسته برشته × ۱۲ — هر واحد ۱۰٬۴۰۰٬۰۰۰");
    expect(screen.getByText("۰٫۵ (۴٪)")).toBeInTheDocument();
  });

  it("shows a failed list with a retry, then the empty state", async () => {
    stubError("get", "/ajil/repacks", 500, { message: "خطای سرور" });
    const { user } = page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/ajil/repacks", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("بسته‌بندی ثبت نشده")).toBeInTheDocument();
  });

  it("roasts with a wrapping chosen earlier: no wrapping sent, zero rows skipped, then stores the same request", async () => {
    stubApi("get", "/ajil/repacks", []);
    stubApi("get", "/items", ITEMS);
    const previews = stubApi("post", "/ajil/repacks/preview", PREVIEW);
    const stores = stubApi("post", "/ajil/repacks", { number: 18 });
    const { user } = page();
    const dialog = await openDialog(user);
    await user.selectOptions(within(dialog).getByLabelText("کالای مبدأ"), "raw");
    await user.type(within(dialog).getByLabelText("وزن مصرفی (کیلو)"), "۱۲٫۵");
    await user.selectOptions(within(dialog).getByLabelText("لفاف (اختیاری)"), "wrap");
    await user.click(within(dialog).getByRole("button", { name: "ردیف" }));
    await user.selectOptions(within(dialog).getByLabelText("بسته ردیف ۲"), "bag");
    await user.type(within(dialog).getByLabelText("تعداد ردیف ۲"), "0");
    expect(within(dialog).getByRole("button", { name: "پیش‌نمایش" })).toBeDisabled();

    await user.selectOptions(within(dialog).getByLabelText("نوع"), "roast");
    expect(within(dialog).queryByLabelText("لفاف (اختیاری)")).not.toBeInTheDocument();
    expect(within(dialog).queryByRole("button", { name: "ردیف" })).not.toBeInTheDocument();
    await user.selectOptions(within(dialog).getByLabelText("برشته ردیف ۱"), "roasted");
    await user.type(within(dialog).getByLabelText("وزن (کیلو) ردیف ۱"), "12");
    await user.click(within(dialog).getByRole("button", { name: "پیش‌نمایش" }));

    const shown = await within(dialog).findByTestId("repack-preview");
    expect(shown.querySelector("p")?.textContent).toBe("بهای فله ۱۲۰٬۰۰۰٬۰۰۰، خروجی ۱۲ کیلو، افت ۰٫۵ کیلو (۴٪)");
    expect(previews[0].body).toEqual({
      kind: "roast",
      sourceItemId: "raw",
      sourceKg: 12.5,
      packagingItemId: null,
      outputs: [{ itemId: "roasted", count: 12 }],
    });

    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("ثبت ۱۸ انجام شد")).toBeInTheDocument();
    expect(stores[0].body).toEqual(previews[0].body);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("packs with a wrapping, shows its cost, keeps the preview on an added row and drops it on an edit", async () => {
    stubApi("get", "/ajil/repacks", []);
    stubApi("get", "/items", ITEMS);
    const previews = stubApi("post", "/ajil/repacks/preview", { ...PREVIEW, packCost: "2000000" });
    stubError("post", "/ajil/repacks", 422, { message: "موجودی کافی نیست" });
    const { user } = page();
    const dialog = await openDialog(user);
    await user.selectOptions(within(dialog).getByLabelText("کالای مبدأ"), "raw");
    await user.type(within(dialog).getByLabelText("وزن مصرفی (کیلو)"), "10");
    await user.selectOptions(within(dialog).getByLabelText("لفاف (اختیاری)"), "wrap");
    await user.selectOptions(within(dialog).getByLabelText("بسته ردیف ۱"), "bag");
    await user.type(within(dialog).getByLabelText("تعداد ردیف ۱"), "۴۰");
    await user.click(within(dialog).getByRole("button", { name: "پیش‌نمایش" }));
    expect((await within(dialog).findByTestId("repack-preview")).textContent).toContain("، لفاف ۲٬۰۰۰٬۰۰۰");
    expect(previews[0].body).toMatchObject({ kind: "pack", packagingItemId: "wrap", outputs: [{ itemId: "bag", count: 40 }] });

    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("موجودی کافی نیست")).toBeInTheDocument();
    expect(within(dialog).getByTestId("repack-preview")).toBeInTheDocument();

    await user.click(within(dialog).getByRole("button", { name: "ردیف" }));
    expect(within(dialog).getByTestId("repack-preview")).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("وزن مصرفی (کیلو)"), "1");
    expect(within(dialog).queryByTestId("repack-preview")).not.toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "پیش‌نمایش" })).toBeEnabled();
  });

  it("does not leave out a row whose count is no number", async () => {
    stubApi("get", "/ajil/repacks", []);
    stubApi("get", "/items", ITEMS);
    const previews = stubApi("post", "/ajil/repacks/preview", PREVIEW);
    const { user } = page();
    const dialog = await openDialog(user);
    await user.selectOptions(within(dialog).getByLabelText("کالای مبدأ"), "raw");
    await user.type(within(dialog).getByLabelText("وزن مصرفی (کیلو)"), "10");
    await user.selectOptions(within(dialog).getByLabelText("بسته ردیف ۱"), "bag");
    await user.type(within(dialog).getByLabelText("تعداد ردیف ۱"), "40");
    await user.click(within(dialog).getByRole("button", { name: "ردیف" }));
    await user.selectOptions(within(dialog).getByLabelText("بسته ردیف ۲"), "roasted");
    await user.type(within(dialog).getByLabelText("تعداد ردیف ۲"), "1.2.3");
    expect(within(dialog).getByText("عدد نامعتبر: 1.2.3")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "پیش‌نمایش" })).toBeDisabled();
    await user.keyboard("{Enter}");
    expect(previews).toHaveLength(0);
  });

  it("does not show a preview that was answered after the form changed", async () => {
    stubApi("get", "/ajil/repacks", []);
    stubApi("get", "/items", ITEMS);
    let release = () => {};
    const previews = stubApi("post", "/ajil/repacks/preview", () => new Promise((done) => (release = () => done(PREVIEW))));
    const { user } = page();
    const dialog = await openDialog(user);
    await user.selectOptions(within(dialog).getByLabelText("کالای مبدأ"), "raw");
    await user.type(within(dialog).getByLabelText("وزن مصرفی (کیلو)"), "10");
    await user.selectOptions(within(dialog).getByLabelText("بسته ردیف ۱"), "bag");
    await user.type(within(dialog).getByLabelText("تعداد ردیف ۱"), "40");
    await user.click(within(dialog).getByRole("button", { name: "پیش‌نمایش" }));
    await waitFor(() => expect(previews).toHaveLength(1));
    await user.type(within(dialog).getByLabelText("تعداد ردیف ۱"), "0");
    release();
    await waitFor(() => expect(within(dialog).getByRole("button", { name: "پیش‌نمایش" })).toBeEnabled());
    expect(within(dialog).queryByTestId("repack-preview")).not.toBeInTheDocument();
  });
});
