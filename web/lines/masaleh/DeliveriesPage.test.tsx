import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext, wholeText } from "@/test";
import { MASALEH_LINE } from "./config";
import { DeliveriesPage, type MaterialDelivery } from "./DeliveriesPage";
import { loadKg, tonsText, tripsFor, unitsPerTon, type Material } from "./model";

const CEMENT: Material = {
  id: "c425",
  name: "سیمان پرتلند تیپ ۲",
  unitKg: 50,
  units: [
    { unitId: null, name: "کیسه", factor: 1 },
    { unitId: "ton", name: "تن", factor: 20 },
    { unitId: "pal-c", name: "پالت", factor: 40 },
  ],
};
const BRICK: Material = {
  id: "b3h",
  name: "آجر سه‌گل",
  unitKg: 2.2,
  units: [
    { unitId: null, name: "عدد", factor: 1 },
    { unitId: "pal-b", name: "پالت", factor: 400 },
  ],
};

const note = (over: Partial<MaterialDelivery> & { id: string; number: number }): MaterialDelivery => ({
  createdAt: "2025-03-05T08:30:00Z",
  customer: "ساختمانی البرز",
  address: "کرج",
  tons: "14.4",
  trips: 2,
  freight: "45000000",
  truck: "12ع345",
  driver: "رضا",
  phone: "09120000000",
  invoice: { number: 501, total: "160000000" },
  status: "pending",
  statusLabel: "در انتظار بارگیری",
  ...over,
});

const PENDING = note({ id: "a", number: 41 });
const DISPATCHED = note({ id: "b", number: 42, status: "dispatched", statusLabel: "ارسال شد", freight: "0", truck: "", driver: "", phone: "", invoice: null, customer: "", address: "" });

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <DeliveriesPage />
    </ToastProvider>,
    { tenant },
  );

const buttonsOf = (number: number) =>
  within(screen.getByTestId(`delivery-${number}`))
    .queryAllByRole("button")
    .map((b) => b.textContent);

describe("load arithmetic", () => {
  it.each<[string, Array<{ itemId: string; unitId: string | null; qty: number }>, number, string, number | null]>([
    ["10 t of cement and 5 pallets of brick on 12 t", [{ itemId: "c425", unitId: "ton", qty: 10 }, { itemId: "b3h", unitId: "pal-b", qty: 5 }], 12, "14.400", 2],
    ["exactly 12 t on 12 t", [{ itemId: "c425", unitId: "ton", qty: 12 }], 12, "12.000", 1],
    ["a light load", [{ itemId: "b3h", unitId: null, qty: 10 }], 6, "0.022", 1],
    ["an unknown unit counts as the base unit", [{ itemId: "c425", unitId: "gone", qty: 3 }], 6, "0.150", 1],
    ["no capacity", [{ itemId: "c425", unitId: "ton", qty: 10 }], 0, "10.000", null],
  ])("%s", (_name, lines, capacity, tons, trips) => {
    const t = tonsText(loadKg(lines, [CEMENT, BRICK]));
    expect(t).toBe(tons);
    expect(tripsFor(Number(t), capacity)).toBe(trips);
  });

  it.each<[number, string | null]>([
    [50, "20.000"],
    [2.2, "454.545"],
    [0, null],
  ])("a unit of %s kg: %s to the ton", (kg, perTon) => {
    expect(unitsPerTon(kg)).toBe(perTon);
  });
});

describe("delivery notes", () => {
  it("checks its configuration", () => {
    expect(MASALEH_LINE.ok).toBe(true);
  });

  it("lists notes by filter with their actions, and moves them on", async () => {
    const open = stubApi("get", "/masaleh/deliveries", [PENDING, DISPATCHED]);
    const { user } = page();
    const row = await screen.findByTestId("delivery-41");
    expect(open[0].url.searchParams.has("status")).toBe(false);
    expect(within(row).getByText("۱۴٫۴ تن")).toBeInTheDocument();
    expect(within(row).getByText(/^۲ سرویس، کرایه/)).toHaveTextContent("۲ سرویس، کرایه ۴۵٬۰۰۰٬۰۰۰");
    expect(within(row).getByText(wholeText("رضا، 09120000000"))).toBeInTheDocument();
    expect(within(screen.getByTestId("delivery-42")).getByText("۲ سرویس")).toBeInTheDocument();
    expect(buttonsOf(41)).toEqual(["ارسال شد", "لغو"]);
    expect(buttonsOf(42)).toEqual(["تحویل شد"]);

    const delivered = stubApi("post", "/masaleh/deliveries/b/status", undefined);
    await user.click(within(screen.getByTestId("delivery-42")).getByRole("button", { name: "تحویل شد" }));
    await screen.findByText("حواله ۴۲: تحویل شد");
    expect(delivered[0].body).toEqual({ to: "delivered" });

    await user.click(within(screen.getByTestId("delivery-41")).getByRole("button", { name: "ارسال شد" }));
    const dialog = await screen.findByRole("dialog", { name: "ارسال حواله ۴۱" });
    expect(within(dialog).getByLabelText("کامیون / پلاک")).toHaveValue("12ع345");
    expect(within(dialog).getByLabelText("کامیون / پلاک")).toHaveAttribute("dir", "ltr");
    await user.clear(within(dialog).getByLabelText("کامیون / پلاک"));
    expect(within(dialog).getByRole("button", { name: "ثبت ارسال" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("کامیون / پلاک"), "۲۲ب۳۳۳");
    const dispatched = stubApi("post", "/masaleh/deliveries/a/status", undefined);
    await user.click(within(dialog).getByRole("button", { name: "ثبت ارسال" }));
    await screen.findByText("ارسال ثبت و به مشتری پیامک شد");
    expect(dispatched[0].body).toEqual({ to: "dispatched", truck: "۲۲ب۳۳۳", driver: "رضا", phone: "09120000000" });

    const all = stubApi("get", "/masaleh/deliveries", []);
    await user.selectOptions(screen.getByLabelText("وضعیت حواله"), "all");
    await screen.findByText("حواله‌ای نیست");
    expect(all[0].url.searchParams.get("status")).toBe("all");
  });

  it("shows a failed list with a retry, and no actions without the right", async () => {
    stubApi("get", "/masaleh/deliveries", [PENDING]);
    const view = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await screen.findByTestId("delivery-41");
    expect(buttonsOf(41)).toEqual([]);
    expect(screen.queryByRole("button", { name: /فروش با ارسال|مصالح جدید/ })).not.toBeInTheDocument();
    view.unmount();
    stubError("get", "/masaleh/deliveries", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("sale with delivery", () => {
  function stubSale() {
    stubApi("get", "/masaleh/deliveries", []);
    stubApi("get", "/masaleh/materials", [CEMENT, BRICK]);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "ساختمانی البرز", mobile: null, address: "کرج، مهرشهر" }], total: 1 });
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
  }

  it("shows the load and trips, previews again after the settlement closes, and keeps the key of a failed sale", async () => {
    stubSale();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش با ارسال" }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /ساختمانی البرز/ }));
    expect(screen.getByLabelText("آدرس تخلیه")).toHaveValue("کرج، مهرشهر");
    expect(screen.getByLabelText("واحد ردیف ۱")).toBeDisabled();
    await screen.findByRole("option", { name: "سیمان پرتلند تیپ ۲" });
    await user.selectOptions(screen.getByLabelText("مصالح ردیف ۱"), "c425");
    expect(screen.getByRole("option", { name: "تن (۲۰ کیسه)" })).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("واحد ردیف ۱"), "ton");
    await user.type(screen.getByLabelText("مقدار ردیف ۱"), "۱۰");
    await user.click(screen.getByRole("button", { name: "ردیف" }));
    await user.selectOptions(screen.getByLabelText("مصالح ردیف ۲"), "b3h");
    await user.selectOptions(screen.getByLabelText("واحد ردیف ۲"), "pal-b");
    await user.type(screen.getByLabelText("مقدار ردیف ۲"), "5");
    expect(screen.getByTestId("load").textContent).toBe("وزن بار ۱۴٫۴ تن");
    await user.type(screen.getByLabelText("ظرفیت کامیون (تن)"), "12");
    expect(screen.getByTestId("load").textContent).toBe("وزن بار ۱۴٫۴ تن، ۲ سرویس (بیش از ظرفیت یک کامیون)");
    await user.clear(screen.getByLabelText("ظرفیت کامیون (تن)"));
    await user.type(screen.getByLabelText("ظرفیت کامیون (تن)"), "۱۲x");
    expect(screen.getByRole("button", { name: "ادامه و تسویه" })).toBeDisabled();
    await user.clear(screen.getByLabelText("ظرفیت کامیون (تن)"));
    await user.type(screen.getByLabelText("کرایه حمل"), "45000000");

    const previews = stubApi("post", "/masaleh/sales/preview", { total: "160000000", tons: "14.4", trips: 1 });
    await user.click(screen.getByRole("button", { name: "ادامه و تسویه" }));
    expect(await screen.findByText("فروش با ارسال — ساختمانی البرز، ۱۴٫۴ تن، ۱ سرویس")).toBeInTheDocument();
    expect(previews[0].body).toEqual({
      personId: "p1",
      lines: [
        { itemId: "c425", unitId: "ton", qty: "10" },
        { itemId: "b3h", unitId: "pal-b", qty: "5" },
      ],
      address: "کرج، مهرشهر",
      truck: "",
      driver: "",
      phone: "",
      capacityTon: 0,
      freight: "45000000",
    });

    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const failed = stubError("post", "/masaleh/sales", 503, { message: "سرویس در دسترس نیست" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    const form = await screen.findByRole("dialog", { name: "فروش با ارسال" });
    expect(within(form).getByLabelText("مقدار ردیف ۱")).toHaveValue("۱۰");

    const sold = stubApi("post", "/masaleh/sales", { number: 43, invoice: { number: 502 } });
    await user.click(within(form).getByRole("button", { name: "ادامه و تسویه" }));
    await waitFor(() => expect(previews).toHaveLength(2));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۵۰۲ و حواله ۴۳ ثبت شد");
    expect(failed[0].body).not.toHaveProperty("mode");
    expect(failed[0].body).toMatchObject({ capacityTon: 0, payments: [{ method: "cash", amount: "160000000" }] });
    expect((sold[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "فروش با ارسال" })).not.toBeInTheDocument());
  });

  it("shows a failed materials list with a retry", async () => {
    stubApi("get", "/masaleh/deliveries", []);
    stubError("get", "/masaleh/materials", 500, { message: "مصالح خوانده نشد" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش با ارسال" }));
    expect(await screen.findByText("مصالح خوانده نشد")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("new material", () => {
  it("shows the units per ton and pallet, and needs a unit weight above 0", async () => {
    stubApi("get", "/masaleh/deliveries", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "مصالح جدید" }));
    const save = await screen.findByRole("button", { name: "ذخیره" });
    expect(screen.getByTestId("unit-text").textContent).toBe("هر تن = ۲۰٫۰۰۰ کیسه");
    await user.type(screen.getByLabelText("نام"), "گچ کیسه ۴۰");
    await user.clear(screen.getByLabelText("وزن هر واحد (کیلوگرم)"));
    await user.type(screen.getByLabelText("وزن هر واحد (کیلوگرم)"), "0");
    expect(screen.queryByTestId("unit-text")).not.toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("وزن هر واحد (کیلوگرم)"));
    await user.type(screen.getByLabelText("وزن هر واحد (کیلوگرم)"), "۴۰");
    await user.type(screen.getByLabelText("تعداد در پالت (اختیاری)"), "50");
    expect(screen.getByTestId("unit-text").textContent).toBe("هر تن = ۲۵٫۰۰۰ کیسه، هر پالت = ۵۰ کیسه");
    const posted = stubApi("post", "/masaleh/materials", undefined);
    await user.click(save);
    await screen.findByText("مصالح تعریف شد");
    expect(posted[0].body).toEqual({ name: "گچ کیسه ۴۰", baseUnit: "کیسه", unitKg: 40, perPallet: 50, price: "0" });
  });
});
