import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { KitsPage, type InstallKit } from "./KitsPage";

const KIT: InstallKit = {
  id: "k1",
  name: "حمام کامل",
  unitLabel: "حمام",
  labor: "25000000",
  estimate: "180000000",
  lines: [
    { itemId: "i1", name: "لوله ۲۰", qty: 12.5 },
    { itemId: "i2", name: "شیر مخلوط", qty: 1 },
  ],
};

const PERSONS = {
  items: [
    { id: "p1", displayName: "علی رضایی", mobile: null },
    { id: "p2", displayName: "مریم احمدی", mobile: null },
  ],
  total: 2,
};


const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <KitsPage />
    </ToastProvider>,
    { tenant },
  );

async function pick(user: ReturnType<typeof page>["user"], name: string) {
  await user.click(await screen.findByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
}

describe("installation kits", () => {
  it("lists each kit's lines and its figures per unit", async () => {
    stubApi("get", "/tasisat/kits", [KIT]);
    page();
    expect(await screen.findByText("لوله ۲۰ × ۱۲٫۵")).toBeInTheDocument();
    expect(screen.getByText("شیر مخلوط × ۱")).toBeInTheDocument();
    expect(screen.getByText(/هر حمام: اجرت/).textContent).toBe("هر حمام: اجرت ۲۵٬۰۰۰٬۰۰۰، برآورد کل ۱۸۰٬۰۰۰٬۰۰۰");
  });

  it("shows no kits, a failed list with a retry, and no actions without the rights", async () => {
    stubError("get", "/tasisat/kits", 500, { message: "خطای سرور" });
    const { user } = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/tasisat/kits", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("کیتی تعریف نشده")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "کیت جدید" })).not.toBeInTheDocument();
  });

  it("drops the quote on a count change, keeps it on a customer change, and sells the current customer and count", async () => {
    stubApi("get", "/tasisat/kits", [KIT]);
    stubApi("get", "/persons", PERSONS);
    stubTreasury([cashBox("box-1", "صندوق")]);
    let number = 70;
    const applied = stubApi("post", "/tasisat/kits/apply", ({ body }) => ({
      type: (body as { mode: string }).mode,
      number: ++number,
      total: "540000000",
    }));
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پیش‌فاکتور حمام کامل" }));
    const dialog = await screen.findByRole("dialog", { name: "حمام کامل" });
    expect(within(dialog).getByRole("button", { name: "صدور پیش‌فاکتور" })).toBeDisabled();
    await pick(user, "علی رضایی");
    await user.clear(within(dialog).getByLabelText("تعداد حمام"));
    await user.type(within(dialog).getByLabelText("تعداد حمام"), "۳");
    await user.click(within(dialog).getByRole("button", { name: "صدور پیش‌فاکتور" }));
    expect(await within(dialog).findByText("پیش‌فاکتور ۷۱ صادر شد")).toBeInTheDocument();
    expect(within(dialog).getByText(/جمع پیش‌فاکتور/).textContent).toBe("جمع پیش‌فاکتور ۵۴۰٬۰۰۰٬۰۰۰");
    expect(applied[0].body).toEqual({ kitId: "k1", count: 3, personId: "p1", mode: "quote" });

    await pick(user, "مریم احمدی");
    expect(within(dialog).getByRole("button", { name: "تبدیل به فاکتور" })).toBeInTheDocument();

    await user.type(within(dialog).getByLabelText("تعداد حمام"), "0");
    await waitFor(() => expect(within(dialog).queryByRole("button", { name: "تبدیل به فاکتور" })).not.toBeInTheDocument());
    expect(within(dialog).queryByText("پیش‌فاکتور ۷۱ صادر شد")).not.toBeInTheDocument();
    await user.clear(within(dialog).getByLabelText("تعداد حمام"));
    await user.type(within(dialog).getByLabelText("تعداد حمام"), "2");
    await user.click(within(dialog).getByRole("button", { name: "صدور پیش‌فاکتور" }));
    await user.click(await within(dialog).findByRole("button", { name: "تبدیل به فاکتور" }));

    expect(await screen.findByText("حمام کامل × ۲")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور ۷۳ صادر شد")).toBeInTheDocument();
    expect(applied[2].body).toEqual({
      kitId: "k1",
      count: 2,
      personId: "p2",
      mode: "sale",
      payments: [expect.objectContaining({ method: "cash", amount: "540000000" })],
      opId: expect.any(String),
    });
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "حمام کامل" })).not.toBeInTheDocument());
  });

  it("runs on Enter: the first asks the price, the next opens the settlement", async () => {
    stubApi("get", "/tasisat/kits", [KIT]);
    stubApi("get", "/persons", PERSONS);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const applied = stubApi("post", "/tasisat/kits/apply", { type: "quote", number: 71, total: "540000000" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پیش‌فاکتور حمام کامل" }));
    const dialog = await screen.findByRole("dialog", { name: "حمام کامل" });
    await pick(user, "علی رضایی");
    await user.type(within(dialog).getByLabelText("تعداد حمام"), "{Enter}");
    expect(await within(dialog).findByText("پیش‌فاکتور ۷۱ صادر شد")).toBeInTheDocument();
    expect(applied).toHaveLength(1);
    expect(Array.from(dialog.querySelectorAll("[data-dialog-body] ~ div button")).map((b) => b.textContent)).toEqual(["تبدیل به فاکتور", "بستن"]);
    await user.type(within(dialog).getByLabelText("تعداد حمام"), "{Enter}");
    expect(await screen.findByText("حمام کامل × ۱")).toBeInTheDocument();
    expect(applied).toHaveLength(1);
  });

  it("refuses a count that is no number", async () => {
    stubApi("get", "/tasisat/kits", [KIT]);
    stubApi("get", "/persons", PERSONS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پیش‌فاکتور حمام کامل" }));
    await pick(user, "علی رضایی");
    await user.clear(screen.getByLabelText("تعداد حمام"));
    await user.type(screen.getByLabelText("تعداد حمام"), "دو");
    expect(screen.getByText("عدد نامعتبر: دو")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "صدور پیش‌فاکتور" })).toBeDisabled();
  });
});

describe("new kit", () => {
  it("sends only the counted lines, labour 0 when empty", async () => {
    stubApi("get", "/tasisat/kits", []);
    stubApi("get", "/items", { items: [{ id: "i1", name: "لوله ۲۰" }, { id: "i2", name: "زانو" }], total: 2 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "کیت جدید" }));
    const save = await screen.findByRole("button", { name: "ذخیره" });
    expect(screen.getByLabelText("واحد")).toHaveValue("واحد");
    expect(screen.getByRole("button", { name: "حذف ردیف ۱" })).toBeDisabled();
    await user.type(screen.getByLabelText("نام"), "طبقه");
    await screen.findByRole("option", { name: "لوله ۲۰" });
    await user.selectOptions(screen.getByLabelText("قلم ردیف ۱"), "i1");
    await user.type(screen.getByLabelText("مقدار هر واحد ردیف ۱"), "۱۲/۵");
    await user.click(screen.getByRole("button", { name: "قلم" }));
    await user.selectOptions(screen.getByLabelText("قلم ردیف ۲"), "i2");
    await user.type(screen.getByLabelText("مقدار هر واحد ردیف ۲"), "0");
    await user.click(screen.getByRole("button", { name: "قلم" }));
    await user.type(screen.getByLabelText("مقدار هر واحد ردیف ۳"), "x");
    expect(screen.getByText("عدد نامعتبر: x")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "حذف ردیف ۳" }));
    expect(save).toBeEnabled();

    const posted = stubApi("post", "/tasisat/kits", undefined);
    await user.click(save);
    await screen.findByText("کیت ذخیره شد");
    expect(posted[0].body).toEqual({ name: "طبقه", unitLabel: "واحد", labor: "0", lines: [{ itemId: "i1", qty: 12.5 }] });
  });

  it("shows a failed item list with a retry instead of an empty select", async () => {
    stubApi("get", "/tasisat/kits", []);
    stubError("get", "/items", 500, { message: "اقلام خوانده نشد" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "کیت جدید" }));
    expect(await screen.findByText("اقلام خوانده نشد")).toBeInTheDocument();
    expect(screen.queryByLabelText("قلم ردیف ۱")).not.toBeInTheDocument();
    stubApi("get", "/items", { items: [{ id: "i1", name: "لوله ۲۰" }], total: 1 });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("option", { name: "لوله ۲۰" })).toBeInTheDocument();
  });
});
