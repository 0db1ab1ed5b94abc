import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CarsPage, wholeOrNull, type DealerCar } from "./CarsPage";

const CAR: DealerCar = {
  id: "k1",
  title: "پژو ۲۰۶",
  vin: "NAAM01CA9KE123456",
  year: 1398,
  color: "سفید",
  km: 85000,
  buyPrice: "4000000000",
  costs: "100000000",
  totalCost: "4100000000",
  askPrice: "4500000000",
  salePrice: "",
  profit: "",
  days: 12,
  status: "stock",
};

function stubPage(cars: DealerCar[] = [CAR]) {
  stubApi("get", "/namayeshgah/cars", cars);
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "حسن فروشنده" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <CarsPage />
    </ToastProvider>,
  );

describe("reading a year or odometer", () => {
  it.each([
    ["۸۵۰۰۰", 85000],
    ["85,000", 85000],
    ["", null],
    ["0", null],
    ["abc", undefined],
    ["12.5", undefined],
  ])("%j gives %j", (text, expected) => {
    expect(wholeOrNull(text)).toBe(expected);
  });
});

describe("the car list", () => {
  it("shows the car's line with its odometer grouped, and the row actions of a car in stock", async () => {
    stubPage([CAR, { ...CAR, id: "k2", title: "سمند", salePrice: "3900000000", profit: "-200000000", status: "sold" }]);
    renderPage();
    expect(await screen.findAllByText("۱۳۹۸، سفید، ۸۵٬۰۰۰ کیلومتر")).toHaveLength(2);
    expect(screen.getAllByRole("button", { name: "فروش" })).toHaveLength(1);
    expect(screen.getByText("فروخته")).toBeInTheDocument();
    expect(screen.getByText("-۲۰۰٬۰۰۰٬۰۰۰").closest("span")).toHaveClass("text-red-600");
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/namayeshgah/cars", 500, { message: "خطا" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("buying a car", () => {
  it("needs a VIN of 17 characters and sends the odometer read from Persian digits", async () => {
    stubPage([]);
    const buys = stubApi("post", "/namayeshgah/cars", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "+ خرید خودرو" }));
    const save = await screen.findByRole("button", { name: "پرداخت و ثبت" });
    await user.type(screen.getByLabelText("VIN"), "NAAM01CA9KE12345");
    await user.type(screen.getByLabelText("مدل"), "پژو ۲۰۶");
    await user.type(screen.getByLabelText("کارکرد (کیلومتر)"), "۸۵۰۰۰");
    await user.click(screen.getByLabelText("فروشنده"));
    await user.click(await screen.findByRole("option", { name: /حسن فروشنده/ }));
    await user.type(screen.getByLabelText("قیمت خرید"), "4000000000");
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("VIN"), "6");
    expect(save).toBeEnabled();
    await user.click(save);
    expect(await screen.findByText("پرداخت خرید پژو ۲۰۶")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خودرو خریداری شد");
    expect(buys[0].body).toMatchObject({
      vin: "NAAM01CA9KE123456",
      title: "پژو ۲۰۶",
      year: null,
      km: 85000,
      sellerId: "p1",
      buyPrice: "4000000000",
      askPrice: null,
    });
  });
});

describe("selling a car", () => {
  it("opens with an empty price when the asking price is 0", async () => {
    stubPage([{ ...CAR, askPrice: "0" }]);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "فروش" }));
    expect(await screen.findByLabelText("قیمت فروش")).toHaveValue("");
    expect(screen.getByRole("button", { name: "تسویه" })).toBeDisabled();
  });

  it("shows a loss in red and allows it; a failed sale returns to its dialog and the retry keeps the key", async () => {
    stubPage();
    const sales = stubApi("post", "/namayeshgah/cars/k1/sell", () => (sales.length === 1 ? new Response(null, { status: 502 }) : { number: "77" }));
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "فروش" }));
    await user.click(await screen.findByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /حسن فروشنده/ }));
    const price = screen.getByLabelText("قیمت فروش");
    await user.clear(price);
    await user.type(price, "4000000000");
    expect(screen.getByTestId("sale-profit")).toHaveTextContent("سود -۱۰۰٬۰۰۰٬۰۰۰");
    for (let attempt = 0; attempt < 2; attempt++) {
      await user.click(screen.getByRole("button", { name: "تسویه" }));
      await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
      if (attempt === 0) await screen.findByRole("button", { name: "تسویه" });
    }
    await screen.findByText("فروخته شد — فاکتور ۷۷");
    expect(sales).toHaveLength(2);
    expect((sales[1].body as { opId: string }).opId).toBe((sales[0].body as { opId: string }).opId);
    expect(sales[1].body).toMatchObject({ buyerId: "p1", price: "4000000000" });
  });
});
