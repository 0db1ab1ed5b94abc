import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CyclesPage } from "./CyclesPage";
import type { Cycle, CycleRow } from "./model";

afterEach(() => vi.restoreAllMocks());

const NULL_KPI = {
  ageDays: null,
  alive: null,
  dead: null,
  mortalityPct: null,
  feedKg: null,
  fcr: null,
  epef: null,
  yieldPerUnit: null,
  harvestedKg: null,
};

const ROWS: CycleRow[] = [
  {
    id: "c1",
    number: "7",
    title: "دوره پاییز سالن ۲",
    kind: "livestock",
    species: "مرغ گوشتی",
    unit: "قطعه",
    startQty: "10000",
    kpi: { ageDays: 21, alive: 9800, mortalityPct: 2, fcr: 1.6 },
    inputCost: "500000000",
    status: "active",
  },
  {
    id: "c2",
    number: "8",
    title: "گندم آبی قطعه ۳",
    kind: "crop",
    species: "گندم",
    unit: "هکتار",
    startQty: "12.5",
    kpi: { ageDays: 40, alive: null, mortalityPct: null, fcr: null },
    inputCost: "0",
    status: "active",
  },
];

const LIVESTOCK: Cycle = {
  title: "دوره پاییز سالن ۲",
  kind: "livestock",
  status: "active",
  startQty: "10000",
  unit: "قطعه",
  kpi: NULL_KPI,
  inputCost: "500000000",
  wip: "450000000",
  unitCost: "",
  events: [],
};
const CROP: Cycle = { ...LIVESTOCK, title: "گندم آبی قطعه ۳", kind: "crop", startQty: "12.5", unit: "هکتار" };

function stubPage() {
  const lists = stubApi("get", "/x/cycles", ROWS);
  stubApi("get", "/x/cycles/c1", LIVESTOCK);
  stubApi("get", "/x/cycles/c2", CROP);
  stubApi("get", "/items", { items: [{ id: "i9", name: "مرغ زنده", salePrice: "0" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { lists };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <CyclesPage />
    </ToastProvider>,
  );

async function openCycle(user: ReturnType<typeof renderPage>["user"], title: string) {
  await user.click(await screen.findByText(title, { selector: "div" }));
  return screen.findByRole("heading", { name: new RegExp(`^${title} — `) });
}

describe("the cycle list", () => {
  it("asks for active cycles first and leaves the status out for all", async () => {
    const { lists } = stubPage();
    const { user } = renderPage();
    await screen.findByText("دوره پاییز سالن ۲", { selector: "div" });
    expect(lists[0].url.searchParams.get("status")).toBe("active");
    await user.selectOptions(screen.getByLabelText("وضعیت دوره"), "all");
    await waitFor(() => expect(lists).toHaveLength(2));
    expect(lists[1].url.searchParams.has("status")).toBe(false);
    // A crop shows its area and no mortality.
    const crop = screen.getByText("گندم آبی قطعه ۳", { selector: "div" }).closest("tr")!;
    expect(within(crop).getByText("۱۲٫۵ هکتار")).toBeInTheDocument();
    expect(within(crop).getAllByText("—").length).toBeGreaterThan(0);
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/x/cycles", 500, { message: "خطای سرور" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("starting a cycle", () => {
  it("replaces a typed unit when the kind changes, reads Persian digits and opens the new cycle", async () => {
    stubPage();
    const created = stubApi("post", "/x/cycles", { id: "c2" });
    const { user } = renderPage();
    await user.click(screen.getByRole("button", { name: "دوره جدید" }));
    const unit = await screen.findByLabelText("واحد");
    await user.clear(unit);
    await user.type(unit, "رأس");
    await user.selectOptions(screen.getByLabelText("نوع دوره"), "crop");
    expect(unit).toHaveValue("هکتار");
    expect(screen.getByText("سطح زیر کشت")).toBeInTheDocument();
    const start = screen.getByRole("button", { name: "شروع دوره" });
    await user.type(screen.getByLabelText("عنوان دوره"), "گندم آبی قطعه ۳");
    expect(start).toBeDisabled();
    await user.type(screen.getByLabelText("تعداد اول دوره"), "۱۲٫۵");
    expect(start).toBeEnabled();
    await user.click(start);
    await screen.findByText("دوره شروع شد");
    expect(created[0].body).toMatchObject({ kind: "crop", title: "گندم آبی قطعه ۳", unit: "هکتار", startQty: "12.5", expectedEnd: null });
    expect(await screen.findByRole("heading", { name: /^گندم آبی قطعه ۳ — / })).toBeInTheDocument();
  });
});

describe("an open cycle", () => {
  it("shows — for every missing figure but the amounts", async () => {
    stubPage();
    const { user } = renderPage();
    await openCycle(user, "دوره پاییز سالن ۲");
    for (const label of ["سن دوره", "زنده", "تلفات", "خوراک مصرفی", "ضریب تبدیل", "شاخص تولید", "برداشت"]) {
      expect(screen.getByRole("group", { name: label })).toHaveTextContent("—");
    }
    expect(screen.getByRole("group", { name: "بهای دوره" })).toHaveTextContent("۵۰۰٬۰۰۰٬۰۰۰");
    expect(screen.queryByRole("group", { name: "بهای هر واحد محصول" })).not.toBeInTheDocument();
  });

  it("records a crop's note only, without a quantity", async () => {
    stubPage();
    const records = stubApi("post", "/x/cycles/c2/record", {});
    const { user } = renderPage();
    await openCycle(user, "گندم آبی قطعه ۳");
    const kinds = within(screen.getByLabelText("نوع ثبت")).getAllByRole("option");
    expect(kinds.map((o) => o.getAttribute("value"))).toEqual(["note"]);
    expect(screen.queryByLabelText("مقدار ثبت")).not.toBeInTheDocument();
    await user.type(screen.getByLabelText("توضیح ثبت"), "آبیاری دوم");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("ثبت شد");
    expect(records[0].body).toEqual({ kind: "note", note: "آبیاری دوم" });
  });

  it.each([
    ["0", false],
    ["abc", false],
    ["12", true],
    ["۱۲", true],
  ])("keeps a mortality of %s %s", async (typed, enabled) => {
    stubPage();
    const records = stubApi("post", "/x/cycles/c1/record", {});
    const { user } = renderPage();
    await openCycle(user, "دوره پاییز سالن ۲");
    await user.type(screen.getByLabelText("مقدار ثبت"), typed);
    const save = screen.getByRole("button", { name: "ثبت" });
    if (!enabled) return expect(save).toBeDisabled();
    await user.click(save);
    await screen.findByText("ثبت شد");
    expect(records[0].body).toEqual({ kind: "mortality", qty: "12", note: "" });
  });

  it("takes a final harvest without heads and asks heads of a partial one", async () => {
    stubPage();
    const harvests = stubApi("post", "/x/cycles/c1/harvest", {});
    const { user } = renderPage();
    await openCycle(user, "دوره پاییز سالن ۲");
    await user.click(screen.getByLabelText("محصول برداشت"));
    await user.click(await screen.findByRole("option", { name: /مرغ زنده/ }));
    await user.type(screen.getByLabelText("مقدار برداشت"), "2400.5");
    const save = screen.getByRole("button", { name: "ثبت برداشت" });
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("تعداد خارج‌شده"), "۱۲۰۰");
    expect(save).toBeEnabled();
    await user.clear(screen.getByLabelText("تعداد خارج‌شده"));
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("برداشت نهایی (بستن دوره)"));
    expect(save).toBeEnabled();
    await user.click(save);
    await screen.findByText("برداشت به انبار ثبت شد");
    expect(harvests[0].body).toEqual({ itemId: "i9", qty: "2400.5", final: true });
  });

  it("pays a direct cost through the settlement without credit, and closes only with a reason", async () => {
    stubPage();
    const expenses = stubApi("post", "/x/cycles/c1/expense", {});
    const closes = stubApi("post", "/x/cycles/c1/close", {});
    const { user } = renderPage();
    await openCycle(user, "دوره پاییز سالن ۲");
    await user.type(screen.getByLabelText("شرح هزینه دوره"), "دامپزشک");
    await user.type(screen.getByLabelText("مبلغ هزینه دوره"), "2000000");
    await user.click(screen.getByRole("button", { name: "پرداخت هزینه" }));
    expect(await screen.findByText("پرداخت: دامپزشک")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("هزینه ثبت شد");
    expect(expenses[0].body).toMatchObject({ description: "دامپزشک", payments: [{ amount: "2000000" }] });
    expect(typeof (expenses[0].body as { opId?: string }).opId).toBe("string");
    expect(screen.getByLabelText("شرح هزینه دوره")).toHaveValue("");

    vi.spyOn(window, "prompt").mockReturnValueOnce(" x ").mockReturnValueOnce("تلفات بیماری");
    await user.click(screen.getByRole("button", { name: "بستن با زیان" }));
    expect(closes).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "بستن با زیان" }));
    await screen.findByText("دوره بسته شد");
    expect(closes[0].body).toEqual({ reason: "تلفات بیماری" });
  });
});
