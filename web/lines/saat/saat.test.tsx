import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { BatteryPage } from ".";

const page = () => renderWithProviders(<ToastProvider><BatteryPage /></ToastProvider>);

function stubShop() {
  stubApi("get", "/items", { items: [{ id: "b1", name: "باتری ۳۷۷", salePrice: "1500000" }], total: 1 });
  stubApi("get", "/saat/settings", { laborFee: "800000", batteryWarrantyMonths: 6 });
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "سارا احمدی", mobile: null }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const JOB = { id: "j1", at: "2026-12-01T08:00:00Z", watch: "سیکو", battery: "باتری ۳۷۷", warrantyUntil: "2027-06-01" };

async function chooseCustomer(user: ReturnType<typeof page>["user"]) {
  await user.click(screen.getByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: /سارا احمدی/ }));
}

describe("battery replacement", () => {
  it("settles battery plus labour, clears only the model, and a second sale needs only a new model", async () => {
    stubShop();
    stubApi("get", "/saat/battery/p1", []);
    const posted = stubApi("post", "/saat/battery", { invoiceNumber: 41 });
    const { user } = page();
    expect(screen.getByText("مشتری را انتخاب کنید")).toBeInTheDocument();
    await chooseCustomer(user);
    await screen.findByText("سابقه‌ای نیست");
    await user.type(screen.getByLabelText("مدل ساعت"), "س");
    await user.selectOptions(await screen.findByLabelText("باتری"), await screen.findByRole("option", { name: "باتری ۳۷۷" }));
    const sell = screen.getByRole("button", { name: "تعویض و صدور فاکتور" });
    expect(sell).toBeDisabled();
    expect(await screen.findByRole("status")).toHaveTextContent("باتری ۱٬۵۰۰٬۰۰۰ + اجرت ۸۰۰٬۰۰۰، گارانتی ۶ ماه");
    await user.type(screen.getByLabelText("مدل ساعت"), "یکو");
    await user.click(sell);
    expect(await screen.findByText("تعویض باتری سیکو")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۴۱ صادر شد");
    expect(posted[0].body).toMatchObject({
      personId: "p1",
      watch: "سیکو",
      batteryItemId: "b1",
      payments: [{ method: "cash", amount: "2300000" }],
    });
    expect(screen.getByLabelText("مدل ساعت")).toHaveValue("");
    await user.type(screen.getByLabelText("مدل ساعت"), "کاسیو");
    expect(screen.getByRole("button", { name: "تعویض و صدور فاکتور" })).toBeEnabled();
  });

  it("records a free replacement in warranty and shows the refreshed history", async () => {
    stubShop();
    stubApi("get", "/saat/battery/p1", [{ ...JOB, kind: "paid", inWarranty: true }]);
    const free = stubApi("post", "/saat/battery/j1/warranty", undefined);
    const { user } = page();
    await chooseCustomer(user);
    expect(await screen.findByText("پولی")).toBeInTheDocument();
    stubApi("get", "/saat/battery/p1", [
      { ...JOB, id: "j2", kind: "warranty", inWarranty: false },
      { ...JOB, kind: "paid", inWarranty: true },
    ]);
    await user.click(screen.getByRole("button", { name: "تعویض در گارانتی" }));
    await screen.findByText("تعویض در گارانتی ثبت شد");
    expect(free).toHaveLength(1);
    expect(await screen.findByText("گارانتی", { selector: "span" })).toBeInTheDocument();
  });

  it("shows a refused warranty replacement as an error", async () => {
    stubShop();
    stubApi("get", "/saat/battery/p1", [{ ...JOB, kind: "paid", inWarranty: true }]);
    stubError("post", "/saat/battery/j1/warranty", 422, { message: "گارانتی تمام شده است" });
    const { user } = page();
    await chooseCustomer(user);
    await user.click(await screen.findByRole("button", { name: "تعویض در گارانتی" }));
    expect(await screen.findByText("گارانتی تمام شده است")).toBeInTheDocument();
  });
});
