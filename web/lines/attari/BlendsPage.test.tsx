import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { BlendsPage, type Blend } from "./BlendsPage";

const CALM: Blend = {
  id: "b1",
  name: "دمنوش آرامش",
  parts: [
    { itemId: "chamomile", name: "بابونه", pct: 50, stockKg: 8 },
    { itemId: "lemonbalm", name: "بادرنجبویه", pct: 35, stockKg: 1 },
    { itemId: "lavender", name: "اسطوخودوس", pct: 15, stockKg: 4 },
  ],
  estCostPerKg: "3800000",
  price: "7900000",
  usage: "یک قاشق در یک لیوان آب جوش",
};

const ITEMS = {
  items: [
    { id: "chamomile", name: "بابونه" },
    { id: "lemonbalm", name: "بادرنجبویه" },
    { id: "lavender", name: "اسطوخودوس" },
    { id: "calm", name: "دمنوش آرامش" },
  ],
  total: 4,
};

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <BlendsPage />
    </ToastProvider>,
    { tenant },
  );

describe("herbal blends", () => {
  it("shows each blend's parts, cost, price and usage", async () => {
    stubApi("get", "/attari/blends", [CALM]);
    page();
    expect(await screen.findByText("بابونه ۵۰٪")).toBeInTheDocument();
    expect(screen.getByText(/بهای تخمینی هر کیلو/).textContent).toBe("بهای تخمینی هر کیلو ۳٬۸۰۰٬۰۰۰، قیمت فروش ۷٬۹۰۰٬۰۰۰");
    expect(screen.getByText("یک قاشق در یک لیوان آب جوش")).toBeInTheDocument();
  });

  it("shows a failed list with a retry, then no recipes and no actions without the rights", async () => {
    stubError("get", "/attari/blends", 500, { message: "خطای سرور" });
    const { user } = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/attari/blends", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("نسخه‌ای ثبت نشده")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "نسخه جدید" })).not.toBeInTheDocument();
  });

  it("lists what a make takes, red where stock is short, and still makes it", async () => {
    stubApi("get", "/attari/blends", [CALM]);
    const makes = stubApi("post", "/attari/blends/make", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ساخت دمنوش آرامش" }));
    const dialog = await screen.findByRole("dialog", { name: "ساخت دمنوش آرامش" });
    const field = within(dialog).getByLabelText("وزن ترکیب");
    const button = within(dialog).getByRole("button", { name: "ساخت" });
    for (const text of ["0", "abc"]) {
      await user.clear(field);
      await user.type(field, text);
      expect(button).toBeDisabled();
      expect(within(dialog).queryByRole("listitem")).not.toBeInTheDocument();
    }
    await user.clear(field);
    await user.type(field, "۳");
    const lines = within(dialog).getAllByRole("listitem");
    expect(lines.map((l) => l.textContent)).toEqual([
      "بابونه: ۱٫۵ کیلو (موجود ۸)",
      "بادرنجبویه: ۱٫۰۵ کیلو (موجود ۱)",
      "اسطوخودوس: ۰٫۴۵ کیلو (موجود ۴)",
    ]);
    expect(lines.map((l) => l.className.includes("text-red-600"))).toEqual([false, true, false]);
    await user.click(button);
    expect(await screen.findByText("دمنوش آرامش ساخته شد")).toBeInTheDocument();
    expect(makes[0].body).toEqual({ blendId: "b1", kg: 3 });
  });

  it("refuses a repeated part before the sum, then a sum off 100, and saves a sound recipe", async () => {
    stubApi("get", "/attari/blends", []);
    stubApi("get", "/items", ITEMS);
    const saves = stubApi("post", "/attari/blends", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نسخه جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "نسخه ترکیب" });
    await within(dialog).findAllByRole("option", { name: "بابونه" });
    await user.type(within(dialog).getByLabelText("نام ترکیب"), "دمنوش آرامش");
    await user.selectOptions(within(dialog).getByLabelText("کالای خروجی"), "calm");
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۱"), "chamomile");
    await user.type(within(dialog).getByLabelText("درصد ردیف ۱"), "50");
    await user.click(within(dialog).getByRole("button", { name: "جزء" }));
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۲"), "chamomile");
    await user.type(within(dialog).getByLabelText("درصد ردیف ۲"), "40");
    expect(within(dialog).getByText("جزء تکراری است")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "حذف جزء ۲" })).toBeEnabled();
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۲"), "lemonbalm");
    expect(within(dialog).getByText("جمع درصد اجزا باید ۱۰۰ باشد (اکنون 90)")).toBeInTheDocument();
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "جزء" }));
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۳"), "lavender");
    await user.type(within(dialog).getByLabelText("درصد ردیف ۳"), "۱۰");
    expect(within(dialog).queryByText(/جمع درصد اجزا/)).not.toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("طرز مصرف"), "شب‌ها");
    await user.click(save);
    expect(await screen.findByText("نسخه ذخیره شد")).toBeInTheDocument();
    expect(saves[0].body).toEqual({
      name: "دمنوش آرامش",
      outputItemId: "calm",
      usage: "شب‌ها",
      parts: [
        { itemId: "chamomile", pct: 50 },
        { itemId: "lemonbalm", pct: 40 },
        { itemId: "lavender", pct: 10 },
      ],
    });
  });

  it("does not leave out a part whose percentage is no number", async () => {
    stubApi("get", "/attari/blends", []);
    stubApi("get", "/items", ITEMS);
    const saves = stubApi("post", "/attari/blends", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نسخه جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "نسخه ترکیب" });
    await within(dialog).findAllByRole("option", { name: "بابونه" });
    await user.type(within(dialog).getByLabelText("نام ترکیب"), "دمنوش آرامش");
    await user.selectOptions(within(dialog).getByLabelText("کالای خروجی"), "calm");
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۱"), "chamomile");
    await user.type(within(dialog).getByLabelText("درصد ردیف ۱"), "60");
    await user.click(within(dialog).getByRole("button", { name: "جزء" }));
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۲"), "lemonbalm");
    await user.type(within(dialog).getByLabelText("درصد ردیف ۲"), "40");
    await user.click(within(dialog).getByRole("button", { name: "جزء" }));
    await user.selectOptions(within(dialog).getByLabelText("جزء ردیف ۳"), "lavender");
    await user.type(within(dialog).getByLabelText("درصد ردیف ۳"), "abc");
    expect(within(dialog).getByText("عدد نامعتبر: abc")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.click(within(dialog).getByLabelText("نام ترکیب"));
    await user.keyboard("{Enter}");
    expect(saves).toHaveLength(0);
  });
});
