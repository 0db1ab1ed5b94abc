import { afterEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider, todayIso } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { FieldSalesPage } from "./FieldSalesPage";
import type { DeliverableInvoice, DeliveryTrip, DeliveryTripRow, TripStop, VisitRecord, VisitRoute } from "./model";

afterEach(() => vi.restoreAllMocks());

const TRIP_ROW: DeliveryTripRow = {
  id: "t-1",
  number: "31",
  date: "2026-12-16",
  driverName: "رضا",
  vehicle: "نیسان",
  stops: 3,
  delivered: 1,
  failed: 1,
  due: "900000",
  collected: "100000",
  status: "out",
};

const stop = (id: string, row: number, due: string, status: TripStop["status"] = "pending"): TripStop => ({
  id,
  row,
  customer: `مشتری ${id}`,
  geo: row === 1 ? { lat: 35.7, lng: 51.4 } : null,
  mobile: row === 1 ? "09120000000" : null,
  invoice: { number: `10${row}` },
  due,
  status,
  note: null,
});

const trip = (stops: TripStop[], status: DeliveryTrip["status"] = "out"): DeliveryTrip => ({
  number: "31",
  status,
  summary: { due: "900000", collected: "100000", credit: "0", pending: stops.filter((s) => s.status === "pending").length },
  stops,
});

const VISITS: VisitRecord[] = [
  { id: "v1", at: "2026-12-16T08:30:00Z", visitor: "علی", customer: "بقالی", note: "", result: "order", amount: "50000", lat: null, lng: null, offSite: true, distanceM: null },
];

function stubPage({ trips = [TRIP_ROW], detail = trip([stop("s1", 1, "0"), stop("s2", 2, "500000")]) } = {}) {
  stubApi("get", "/x/field/report", []);
  stubApi("get", "/x/field/visits", VISITS);
  stubApi("get", "/x/field/routes", []);
  stubApi("get", "/members", [
    { isActive: true, user: { id: "u-1", fullName: "علی ویزیتور", mobile: "0912" } },
    { isActive: false, user: { id: "u-2", fullName: "قدیمی", mobile: null } },
    { isActive: true, user: { id: "u-3", fullName: "", mobile: "09350000000" } },
  ]);
  const lists = stubApi("get", "/x/field/trips", trips);
  stubApi("get", "/x/field/trips/:id", detail);
  stubTreasury([cashBox("box-1", "صندوق")]);
  return { lists };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <FieldSalesPage />
    </ToastProvider>,
  );

async function openTrip(user: ReturnType<typeof renderPage>["user"]) {
  await user.click(await screen.findByRole("button", { name: "۳۱" }));
  return (await screen.findByText("سرویس ۳۱", { selector: "h2" })).closest("section")!;
}

describe("trips", () => {
  it("lists all trips without a status, and keeps تسویه موزع disabled while a stop is pending", async () => {
    const { lists } = stubPage();
    const { user } = renderPage();
    const row = (await screen.findByText("رضا (نیسان)")).closest("tr")!;
    expect(row.textContent).toContain("۱/۳، ۱ برگشتی");
    expect(lists[0].url.searchParams.has("status")).toBe(false);
    const card = await openTrip(user);
    expect(within(card).getByRole("button", { name: "تسویه موزع" })).toBeDisabled();
    expect(within(card).getByTestId("trip-summary").textContent).toBe("قابل وصول ۹۰۰٬۰۰۰، وصول‌شده ۱۰۰٬۰۰۰، نسیه ۰");
    expect(within(card).getByRole("link", { name: "مسیریابی" })).toHaveAttribute("target", "_blank");
    expect(within(card).getByRole("link", { name: "تماس" })).toHaveAttribute("href", "tel:09120000000");
  });

  it("settles the driver once every stop is resolved", async () => {
    stubPage({ detail: trip([stop("s1", 1, "0", "delivered"), stop("s2", 2, "500000", "failed")]) });
    const moves = stubApi("post", "/x/field/trips/:id/status");
    const { user } = renderPage();
    const card = await openTrip(user);
    expect(within(card).queryByRole("button", { name: "تحویل" })).not.toBeInTheDocument();
    await user.click(within(card).getByRole("button", { name: "تسویه موزع" }));
    await waitFor(() => expect(moves[0]?.body).toEqual({ status: "settled" }));
  });

  it("delivers a stop with nothing due at once, keeping its key across a retry", async () => {
    stubPage();
    const failed = stubError("post", "/x/field/stops/:id", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    const card = await openTrip(user);
    const first = within(card)
      .getAllByRole("row")
      .find((r) => r.textContent?.startsWith("۱مشتری s1"))!;
    await user.click(within(first).getByRole("button", { name: "تحویل" }));
    await screen.findByText("خطای سرور");
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    const done = stubApi("post", "/x/field/stops/:id");
    await user.click(within(first).getByRole("button", { name: "تحویل" }));
    await screen.findByText("نتیجه توقف ثبت شد");
    expect(failed[0].url.pathname).toMatch(/\/stops\/s1$/);
    expect(failed[0].body).toEqual({ status: "delivered", opId: expect.any(String) });
    expect(done[0].body).toEqual(failed[0].body);
  });

  it("shows only the pressed stop's delivery as running while it posts", async () => {
    stubPage({ detail: trip([stop("s1", 1, "0"), stop("s2", 2, "0"), stop("s3", 3, "0")]) });
    const gate = holdAnswers();
    stubApi("post", "/x/field/stops/:id", async () => gate.held());
    const { user } = renderPage();
    const card = await openTrip(user);
    const row = (id: string) => within(card).getAllByRole("row").find((r) => r.textContent?.includes(`مشتری ${id}`))!;
    await user.click(within(row("s2")).getByRole("button", { name: "تحویل" }));
    const [deliver] = within(row("s2")).getAllByRole("button");
    expect(within(deliver).getByRole("status")).toBeInTheDocument();
    for (const other of ["s1", "s3"]) expect(within(row(other)).queryByRole("status")).not.toBeInTheDocument();
    await act(async () => gate.release());
    await screen.findByText("نتیجه توقف ثبت شد");
  });

  it("collects what is due in the settlement dialog, sending only lines above 0", async () => {
    stubPage();
    const posts = stubApi("post", "/x/field/stops/:id");
    const { user } = renderPage();
    const card = await openTrip(user);
    const second = within(card).getByText("مشتری s2").closest("tr")!;
    await user.click(within(second).getByRole("button", { name: "تحویل" }));
    expect(await screen.findByText("تحویل و وصول — مشتری s2")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const amount = screen.getByLabelText("مبلغ");
    await user.clear(amount);
    await user.type(amount, "200000");
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("نتیجه توقف ثبت شد");
    expect(posts[0].url.pathname).toMatch(/\/stops\/s2$/);
    expect(posts[0].body).toEqual({
      status: "delivered",
      payments: [{ method: "cash", amount: "200000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("leaves payments out when the whole due stays on credit", async () => {
    stubPage();
    const posts = stubApi("post", "/x/field/stops/:id");
    const { user } = renderPage();
    const card = await openTrip(user);
    await user.click(within(within(card).getByText("مشتری s2").closest("tr")!).getByRole("button", { name: "تحویل" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: "همه نسیه" }));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("نتیجه توقف ثبت شد");
    expect(posts[0].body).toEqual({ status: "delivered", opId: expect.any(String) });
  });

  it.each<[string | null, string | null]>([
    [null, null],
    ["", null],
    ["   ", null],
    [" مغازه بسته بود ", "مغازه بسته بود"],
  ])("a failure reason %o posts %o", async (answer, note) => {
    stubPage();
    const posts = stubApi("post", "/x/field/stops/:id");
    const prompt = vi.spyOn(window, "prompt").mockReturnValue(answer);
    const { user } = renderPage();
    const card = await openTrip(user);
    await user.click(within(within(card).getByText("مشتری s2").closest("tr")!).getByRole("button", { name: "عدم تحویل" }));
    expect(prompt).toHaveBeenCalledWith("علت عدم تحویل", "");
    if (note === null) {
      expect(posts).toHaveLength(0);
    } else {
      await screen.findByText("نتیجه توقف ثبت شد");
      expect(posts[0].body).toEqual({ status: "failed", note });
    }
  });

  it("loads the ticked invoices onto a new trip dated today and opens it", async () => {
    const invoices: DeliverableInvoice[] = [
      { id: "inv-1", number: "101", customer: "بقالی", hasGeo: false, due: "100" },
      { id: "inv-2", number: "102", customer: "سوپر", hasGeo: true, due: "200" },
    ];
    stubPage();
    stubApi("get", "/x/field/deliverable", invoices);
    const made = stubApi("post", "/x/field/trips", { id: "t-1", number: "31" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "سرویس جدید" }));
    const dialog = await screen.findByRole("dialog");
    expect(await within(dialog).findByText("بقالی (بی‌موقعیت)")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "بارگیری ۰ فاکتور" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام موزع"), "رضا");
    await user.click(within(dialog).getByLabelText("فاکتور ۱۰۱"));
    await user.click(within(dialog).getByLabelText("فاکتور ۱۰۲"));
    await user.click(within(dialog).getByRole("button", { name: "بارگیری ۲ فاکتور" }));
    await screen.findByText("سرویس ۳۱ بارگیری شد");
    expect(made[0].body).toEqual({ date: todayIso(), driverName: "رضا", vehicle: "", invoiceIds: ["inv-1", "inv-2"] });
    expect(await screen.findByText("سرویس ۳۱", { selector: "h2" })).toBeInTheDocument();
  });

  it("shows a failed trips list with a retry, not as empty", async () => {
    stubPage();
    stubError("get", "/x/field/trips", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.queryByText("سرویس توزیعی نیست")).not.toBeInTheDocument();
    stubApi("get", "/x/field/trips", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("سرویس توزیعی نیست")).toBeInTheDocument();
  });
});

describe("visits and routes", () => {
  it("shows a visit without a position as — and an off-site one without distance as ۰ متر", async () => {
    stubPage();
    const { user } = renderPage();
    await user.click(await screen.findByText("ریز ویزیت‌ها (۱)"));
    const row = screen.getByText("بقالی", { selector: "td" }).closest("tr")!;
    expect(within(row).getByText("—")).toBeInTheDocument();
    expect(within(row).getByText("خارج از محل (۰ متر)")).toBeInTheDocument();
    expect(within(row).getByText("سفارش گرفت")).toBeInTheDocument();
  });

  it("saves a route with its days and customers in order, ignoring a customer already on it", async () => {
    stubPage();
    stubApi("get", "/persons", {
      items: [
        { id: "p-1", displayName: "بقالی حسن" },
        { id: "p-2", displayName: "سوپر مریم" },
      ],
      total: 2,
    });
    const saves = stubApi("post", "/x/field/routes");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "مسیر جدید" }));
    const dialog = await screen.findByRole("dialog");
    const visitor = within(dialog).getByLabelText("ویزیتور");
    await waitFor(() => expect(within(visitor).getAllByRole("option").map((o) => o.textContent)).toEqual(["—", "علی ویزیتور", "09350000000"]));
    await user.type(within(dialog).getByLabelText("نام مسیر"), "شمال");
    const pick = async (name: string) => {
      await user.click(within(dialog).getByLabelText("مشتری مسیر"));
      await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
      await user.click(within(dialog).getByRole("button", { name: "افزودن مشتری" }));
    };
    await pick("بقالی حسن");
    await pick("سوپر مریم");
    await pick("بقالی حسن");
    const list = within(dialog).getByRole("list", { name: "مشتریان مسیر" });
    expect(within(list).getAllByRole("listitem")).toHaveLength(2);
    expect(within(list).getAllByRole("button", { name: "بالا" })[0]).toBeDisabled();
    await user.click(within(list).getAllByRole("button", { name: "بالا" })[1]);
    const save = within(dialog).getByRole("button", { name: "ذخیره مسیر" });
    await user.click(within(dialog).getByLabelText("شنبه"));
    expect(save).toBeDisabled();
    await user.click(within(dialog).getByLabelText("دوشنبه"));
    await user.click(within(dialog).getByLabelText("شنبه"));
    await user.selectOptions(visitor, "u-1");
    await user.click(save);
    await screen.findByText("مسیر ذخیره شد");
    expect(saves[0].body).toEqual({ name: "شمال", weekdays: [2, 0], visitorUserId: "u-1", personIds: ["p-2", "p-1"] });
  });

  it.each<[string, () => void]>([
    ["is still loading", () => void stubApi("get", "/members", async () => holdAnswers().held())],
    ["failed", () => void stubError("get", "/members", 500, { message: "خطای سرور" })],
  ])("keeps a route's visitor when it is renamed while the members list %s", async (_state, members) => {
    stubPage();
    const route: VisitRoute = { id: "r-1", name: "شمال", weekdays: [0], visitor: "علی ویزیتور", visitorUserId: "u-1", stops: [] };
    stubApi("get", "/x/field/routes", [route]);
    members();
    const saves = stubApi("post", "/x/field/routes");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "ویرایش شمال" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("ویزیتور")).toHaveDisplayValue("علی ویزیتور");
    await user.type(within(dialog).getByLabelText("نام مسیر"), " ۱");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره مسیر" }));
    await screen.findByText("مسیر ذخیره شد");
    expect(saves[0].body).toEqual({ id: "r-1", name: "شمال ۱", weekdays: [0], visitorUserId: "u-1", personIds: [] });
  });
});
