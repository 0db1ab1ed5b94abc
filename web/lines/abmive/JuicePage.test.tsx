import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { JuicePage, type JuiceFruit } from "./index";

const fruit = (over: Partial<JuiceFruit> & { id: string; name: string }): JuiceFruit => ({
  juice: "آب " + over.name,
  fruitKg: 1250.5,
  juiceLiters: 40.25,
  yield30: 0.57,
  standard: 0.6,
  costPerLiter30: "850000",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <JuicePage />
    </ToastProvider>,
  );

describe("juice pressing and yield", () => {
  it.each([
    [0.57, "۰٫۵۷ از ۰٫۶", "bg-green-100"],
    [0.56, "۰٫۵۶ از ۰٫۶", "bg-red-100"],
  ])("a yield of %s against 0.6 reads as its tone", async (yield30, text, tone) => {
    stubApi("get", "/abmive/fruits", [fruit({ id: "f1", name: "پرتقال", yield30 })]);
    page();
    expect(await screen.findByText(text)).toHaveClass(tone);
  });

  it("shows a fruit never pressed with dashes and its stock grouped", async () => {
    stubApi("get", "/abmive/fruits", [fruit({ id: "f1", name: "انار", yield30: null, costPerLiter30: null })]);
    page();
    const row = within((await screen.findByRole("cell", { name: "انار" })).closest("tr") as HTMLElement);
    expect(row.getAllByText("—")).toHaveLength(2);
    expect(row.getByText("۱٬۲۵۰٫۵ کیلو")).toBeInTheDocument();
  });

  it("records a pressing with folded decimals, keeps the fruit and clears the amounts", async () => {
    stubApi("get", "/abmive/fruits", [fruit({ id: "f1", name: "پرتقال" }), fruit({ id: "f2", name: "هویج" })]);
    const posted = stubApi("post", "/abmive/juice", { perKg: 0.65 });
    const { user } = page();
    const pick = (await screen.findByLabelText("میوه")) as HTMLSelectElement;
    await user.selectOptions(pick, "f2");
    const kg = screen.getByLabelText("میوه (کیلو)");
    const liters = screen.getByLabelText("آب (لیتر)");
    await user.type(kg, "۱۲٫۵");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(liters, "0");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.clear(liters);
    await user.type(liters, "8/125{Enter}");
    expect(await screen.findByText("آبگیری ثبت شد — ۰٫۶۵ لیتر در کیلو")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ fruitItemId: "f2", kg: 12.5, liters: 8.125 });
    expect(kg).toHaveValue("");
    expect(liters).toHaveValue("");
    expect(pick.value).toBe("f2");
  });

  it("shows a refused pressing and the empty and failed lists", async () => {
    stubApi("get", "/abmive/fruits", [fruit({ id: "f1", name: "پرتقال" })]);
    stubError("post", "/abmive/juice", 422, { message: "موجودی میوه کافی نیست" });
    const { user } = page();
    await user.type(await screen.findByLabelText("میوه (کیلو)"), "10");
    await user.type(screen.getByLabelText("آب (لیتر)"), "6.5");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("موجودی میوه کافی نیست")).toBeInTheDocument();
  });

  it.each([
    ["empty", () => stubApi("get", "/abmive/fruits", []), "میوه آبگیری تعریف نشده"],
    ["failed", () => stubError("get", "/abmive/fruits", 500, { message: "خطا" }), "تلاش دوباره"],
  ])("the %s list", async (_name, stub, text) => {
    stub();
    page();
    expect(await screen.findByText(text)).toBeInTheDocument();
  });
});
