import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { VehiclesPage } from "./VehiclesPage";
import { readYear, splitAliases, vehicleWords, yearRange, type PartFitment, type VehicleModel, type VehicleParts } from "./model";

const model = (over: Partial<VehicleModel> & { id: string; title: string }): VehicleModel => ({
  make: "ایران‌خودرو",
  model: over.title,
  trim: "",
  engine: "",
  yearFrom: null,
  yearTo: null,
  aliases: [],
  isActive: true,
  parts: 0,
  ...over,
});

const P206 = model({ id: "v1", title: "پژو ۲۰۶ تیپ ۵", model: "پژو ۲۰۶", trim: "تیپ ۵", engine: "TU5", yearFrom: 1384, aliases: ["۲۰۶", "صندوقدار"], parts: 3 });
const PRIDE = model({ id: "v2", make: "سایپا", title: "پراید", yearTo: 1390, isActive: false });
const OLD = model({ id: "v3", make: "سایپا", title: "نیسان" });

const PARTS: VehicleParts = {
  vehicle: { ...P206 },
  parts: [{ fitmentId: "f1", code: "P03", name: "لنت ترمز جلو", note: "سرامیکی", brand: null, stockQty: "12", salePrice: "9500000" }],
};

const READ_ONLY = testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } });

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <VehiclesPage />
    </ToastProvider>,
    { tenant },
  );

describe("vehicle words and readers", () => {
  it("falls back to خودرو when the edition has no vehicle terms", () => {
    expect(vehicleWords()).toEqual({ vehicle: "خودرو", vehicles: "خودروها" });
  });

  it.each<[string, number | null | undefined]>([
    ["", null],
    ["1299", undefined],
    ["1300", 1300],
    ["۱۳۸۴", 1384],
    ["1499", 1499],
    ["1500", undefined],
    ["138a", undefined],
    ["1384.5", undefined],
  ])("reads the year %j as %j", (text, year) => expect(readYear(text)).toBe(year));

  it.each<[string, string[]]>([
    ["۲۰۶، صندوقدار,V8", ["۲۰۶", "صندوقدار", "V8"]],
    ["پژو ۲۰۶ ,، ,  پژو", ["پژو ۲۰۶", "پژو"]],
    ["", []],
  ])("splits the aliases %j", (text, aliases) => expect(splitAliases(text)).toEqual(aliases));

  it.each<[number | null, number | null, string]>([
    [1384, null, "۱۳۸۴–"],
    [null, 1390, "…–۱۳۹۰"],
    [1384, 1395, "۱۳۸۴–۱۳۹۵"],
    [null, null, "—"],
  ])("writes the years %j to %j as %j", (from, to, text) => expect(yearRange(from, to)).toBe(text));
});

describe("by vehicle", () => {
  it("lists every model with its years, queries each search with all, and shows a model's parts", async () => {
    const lists = stubApi("get", "/yadak/vehicles", [P206, PRIDE]);
    stubApi("get", "/yadak/vehicles/:id/parts", PARTS);
    const { user } = page();
    expect(await screen.findByRole("heading", { name: "بانک خودرو و سازگاری قطعات" })).toBeInTheDocument();
    expect(await screen.findByText("…–۱۳۹۰")).toBeInTheDocument();
    expect(screen.getByText("پراید").closest("tr")).toHaveClass("text-gray-500");
    expect(lists[0].url.searchParams.get("all")).toBe("1");
    expect(lists[0].url.searchParams.has("search")).toBe(false);
    await user.type(screen.getByLabelText("جستجوی خودرو"), "پژو");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.get("search")).toBe("پژو"));
    expect(screen.getByText("خودروی انتخاب نشده")).toBeInTheDocument();
    await user.click(await screen.findByText("پژو ۲۰۶ تیپ ۵"));
    expect(await screen.findByText("ایران‌خودرو — پژو ۲۰۶ تیپ ۵")).toBeInTheDocument();
    // The engine code is drawn as typed: left to right, in the Latin-digit face.
    const engine = screen.getByText("TU5");
    expect(engine).toHaveAttribute("dir", "ltr");
    expect(engine).toHaveClass("code-text");
    expect(engine.parentElement).toHaveTextContent("موتور TU5");
    expect(screen.getByText("سال ۱۳۸۴–")).toBeInTheDocument();
    expect(screen.getByText("صندوقدار")).toBeInTheDocument();
    const row = screen.getByText("لنت ترمز جلو").closest("tr")!;
    expect(within(row).getByText("سرامیکی")).toBeInTheDocument();
    expect(within(row).getByText("—")).toBeInTheDocument();
    const unlinked = stubApi("delete", "/yadak/fitments/:id");
    await user.click(within(row).getByRole("button", { name: "جدا کردن لنت ترمز جلو" }));
    await waitFor(() => expect(unlinked[0].url.pathname).toMatch(/fitments\/f1$/));
  });

  it("saves a model with its years checked, a blank end year left out and the aliases split", async () => {
    stubApi("get", "/yadak/vehicles", []);
    const saved = stubApi("post", "/yadak/vehicles");
    const { user } = page();
    expect(await screen.findByText("خودروی تعریف نشده")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "خودرو" }));
    const dialog = await screen.findByRole("dialog", { name: "خودرو جدید" });
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    await user.type(within(dialog).getByLabelText("سازنده"), "ایران‌خودرو");
    await user.type(within(dialog).getByLabelText("مدل"), "پژو ۲۰۶");
    await user.type(within(dialog).getByLabelText("از سال (شمسی)"), "1299");
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("از سال (شمسی)"));
    await user.type(within(dialog).getByLabelText("از سال (شمسی)"), "1500");
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("از سال (شمسی)"));
    await user.type(within(dialog).getByLabelText("از سال (شمسی)"), "۱۳۸۴");
    await user.type(within(dialog).getByLabelText("نام‌های رایج بازار (با ویرگول)"), "۲۰۶، صندوقدار,،V8");
    expect(save).toBeEnabled();
    await user.click(save);
    expect(await screen.findByText("خودرو ذخیره شد")).toBeInTheDocument();
    expect(saved[0].body).toEqual({
      make: "ایران‌خودرو",
      model: "پژو ۲۰۶",
      trim: "",
      engine: "",
      aliases: ["۲۰۶", "صندوقدار", "V8"],
      isActive: true,
      yearFrom: 1384,
    });
  });

  it("loads the common models", async () => {
    stubApi("get", "/yadak/vehicles", [P206]);
    const seeded = stubApi("post", "/yadak/vehicles/seed", { added: 42 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "خودروهای رایج" }));
    expect(await screen.findByText("۴۲ خودرو اضافه شد")).toBeInTheDocument();
    expect(seeded).toHaveLength(1);
  });

  it("shows the failed catalogue with a retry", async () => {
    stubError("get", "/yadak/vehicles", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("by part", () => {
  const FITMENT: PartFitment = {
    vehicles: [{ fitmentId: "f1", make: "سایپا", title: "پراید", yearFrom: null, yearTo: 1390 }],
    codes: [{ id: "c1", code: "4252.10", brand: "پژو", kind: "oem" }],
  };

  async function choosePart(user: ReturnType<typeof page>["user"]) {
    stubApi("get", "/items", { items: [{ id: "i-1", code: "P03", name: "لنت ترمز جلو", salePrice: "9500000" }], total: 1 });
    await user.click(await screen.findByRole("tab", { name: "بر اساس قطعه" }));
    await user.click(screen.getByLabelText("قطعه"));
    await user.click(await screen.findByRole("option", { name: /P03 لنت ترمز جلو/ }));
  }

  it("links many models in one request, searching only above one character", async () => {
    const lists = stubApi("get", "/yadak/vehicles", [P206, OLD]);
    stubApi("get", "/yadak/items/:id", FITMENT);
    const linked = stubApi("post", "/yadak/fitments", { added: 2 });
    const { user } = page();
    await choosePart(user);
    expect(await screen.findByText("…–۱۳۹۰")).toBeInTheDocument();
    expect(screen.getByText("فنی")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "گروهی" }));
    const dialog = await screen.findByRole("dialog", { name: "افزودن گروهی خودروها" });
    const before = lists.length;
    await user.type(within(dialog).getByLabelText("جستجوی خودرو"), "T");
    expect(within(dialog).getByRole("button", { name: "افزودن ۰ خودرو" })).toBeDisabled();
    expect(lists).toHaveLength(before);
    await user.type(within(dialog).getByLabelText("جستجوی خودرو"), "U5");
    await user.click(await within(dialog).findByRole("button", { name: "افزودن ۲ خودرو" }));
    expect(await screen.findByText("۲ خودرو اضافه شد")).toBeInTheDocument();
    expect(lists.at(-1)!.url.searchParams.has("all")).toBe(false);
    expect(linked[0].body).toEqual({ itemIds: ["i-1"], vehicleIds: ["v1", "v3"] });
  });

  it("keeps a two-character code from being stored and stores a longer one", async () => {
    stubApi("get", "/yadak/vehicles", []);
    stubApi("get", "/yadak/items/:id", FITMENT);
    const stored = stubApi("post", "/yadak/items/:id/codes");
    const { user } = page();
    await choosePart(user);
    const add = await screen.findByRole("button", { name: "ثبت" });
    await user.type(screen.getByLabelText("کد"), " 42 ");
    expect(add).toBeDisabled();
    await user.type(screen.getByLabelText("کد"), "52");
    await user.type(screen.getByLabelText("برند کد"), "ایساکو");
    await user.click(add);
    expect(await screen.findByText("کد ثبت شد")).toBeInTheDocument();
    expect(stored[0].body).toEqual({ code: "42 52", brand: "ایساکو", kind: "cross" });
    await waitFor(() => expect(screen.getByLabelText("کد")).toHaveValue(""));
  });

  it("shows the catalogue, links and codes without editing controls to a reader", async () => {
    stubApi("get", "/yadak/vehicles", [P206]);
    stubApi("get", "/yadak/vehicles/:id/parts", PARTS);
    stubApi("get", "/yadak/items/:id", FITMENT);
    const { user } = page(READ_ONLY);
    await user.click(await screen.findByText("پژو ۲۰۶ تیپ ۵"));
    await screen.findByText("لنت ترمز جلو");
    expect(screen.queryByRole("button", { name: "خودروهای رایج" })).toBeNull();
    expect(screen.queryByRole("button", { name: "ویرایش خودرو" })).toBeNull();
    expect(screen.queryByLabelText("افزودن قطعه سازگار")).toBeNull();
    expect(screen.queryByRole("button", { name: /جدا کردن/ })).toBeNull();
    await choosePart(user);
    expect(await screen.findByText("4252.10")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "گروهی" })).toBeNull();
    expect(screen.queryByLabelText("کد")).toBeNull();
    expect(screen.queryByRole("button", { name: /حذف کد/ })).toBeNull();
  });
});
