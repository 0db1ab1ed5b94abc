import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, stubNetworkError, testTenantContext } from "@/test";
import { ToursPage } from "./ToursPage";
import type { Tour } from "./model";

// ---- the stubbed service -------------------------------------------------

const noonOf = (y: number, m: number, d: number) => new Date(y, m - 1, d, 12).toISOString();

function tour(overrides: Partial<Tour> = {}): Tour {
  return {
    id: "tour-1",
    name: "تور کیش",
    destination: "کیش",
    departAt: noonOf(2024, 8, 4),
    returnAt: noonOf(2024, 8, 7),
    capacity: 20,
    booked: 5,
    left: 15,
    price: "185000000",
    childPrice: "120000000",
    status: "open",
    revenue: "925000000",
    cost: "800000000",
    profit: "125000000",
    marginPct: 13.5,
    ...overrides,
  };
}

const TOURS: Tour[] = [
  tour(),
  tour({ id: "tour-2", name: "تور مشهد", booked: 20, left: 0, profit: "-1000000", marginPct: -2 }),
  tour({ id: "tour-3", name: "تور استانبول", status: "closed", booked: 3, left: 17 }),
  tour({ id: "tour-4", name: "تور شیراز", capacity: 10, booked: 12, left: 0 }),
];

const DETAIL: Tour = tour({
  manifest: [
    { name: "علی رضایی", nationalId: "0012345678", child: false, customer: "شرکت سفرگستر" },
    { name: "سارا رضایی", passportNo: "P1234567", child: true, customer: "شرکت سفرگستر" },
  ],
  costs: [{ id: "c-1", kindLabel: "هتل", description: "سه شب هتل", supplier: "هتل ساحل", amount: "800000000" }],
});

const PERSONS = {
  customer: [{ id: "p-c1", displayName: "شرکت سفرگستر", mobile: "09121111111", roles: ["customer"] }],
  supplier: [{ id: "p-s1", displayName: "هتل ساحل", mobile: "07644444444", roles: ["supplier"] }],
};

function stubService(tours: Tour[] = TOURS, detail: Tour = DETAIL) {
  stubApi("get", "/treasury/cashboxes", [
    { id: "box-1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true },
  ]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  const persons = stubApi("get", "/persons", ({ url }) => {
    const items = PERSONS[url.searchParams.get("role") as keyof typeof PERSONS] ?? [];
    return { items, total: items.length };
  });
  const list = stubApi("get", "/safar/tours", tours);
  const details = stubApi("get", "/safar/tours/:id", detail);
  return { list, details, persons };
}

function renderPage(permissions: string[] = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <ToursPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "کاربر" } }) },
  );
}

// ---- acting as the user ----------------------------------------------------

const cardOf = (name: string) => screen.getByRole("heading", { name }).closest("section")!;

async function openDetail(user: UserEvent, name = "تور کیش") {
  await screen.findByRole("heading", { name });
  await user.click(within(cardOf(name)).getByRole("button", { name: "جزئیات" }));
  return screen.findByRole("dialog", { name: DETAIL.name });
}

async function pickPerson(user: UserEvent, dialog: HTMLElement, label: string, name: string) {
  await user.click(within(dialog).getByRole("combobox", { name: label }));
  await user.click(await within(dialog).findByRole("option", { name: new RegExp(name) }));
}

async function fillBooking(user: UserEvent, dialog: HTMLElement) {
  await pickPerson(user, dialog, "مشتری (پرداخت‌کننده)", "شرکت سفرگستر");
  await user.click(within(dialog).getByRole("button", { name: "+ مسافر" }));
  await user.click(within(dialog).getByRole("button", { name: "+ مسافر" }));
  const travellers = [
    ["علی رضایی", "۰۰۱۲۳۴۵۶۷۸"],
    ["مینا رضایی", "p123456"],
    ["سارا رضایی", "0099999999"],
  ];
  for (const [i, [name, doc]] of travellers.entries()) {
    await user.type(within(dialog).getByRole("textbox", { name: `نام مسافر ${i + 1}` }), name);
    await user.type(within(dialog).getByRole("textbox", { name: `مدرک مسافر ${i + 1}` }), doc);
  }
  await user.click(within(dialog).getAllByRole("checkbox", { name: "کودک" })[2]);
}

async function confirmSettlement(user: UserEvent, title: string) {
  // The booking form and its settlement share the title; the settlement opens last.
  await screen.findAllByText("مبلغ قابل پرداخت");
  const found = await screen.findAllByRole("dialog", { name: title });
  const settlement = found[found.length - 1];
  expect(within(settlement).getByText("مبلغ قابل پرداخت")).toBeInTheDocument();
  const confirm = within(settlement).getByRole("button", { name: /ثبت نهایی/ });
  await waitFor(() => expect(confirm).toBeEnabled());
  await user.click(confirm);
  return settlement;
}

afterEach(() => {
  vi.restoreAllMocks();
});

// ---- the cards -----------------------------------------------------------------

describe("tour cards", () => {
  it("shows dates, places, prices and the figures of each tour", async () => {
    stubService();
    renderPage();
    await screen.findByRole("heading", { name: "تور کیش" });

    const card = cardOf("تور کیش");
    expect(within(card).getByText("کیش، ۱۴ مرداد تا ۱۷ مرداد")).toBeInTheDocument();
    expect(within(card).getByText("۵ از ۲۰ نفر، بزرگسال ۱۸۵٬۰۰۰٬۰۰۰، کودک ۱۲۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(card).getByText("۹۲۵٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(card).getByText("۸۰۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(card).getByText("سود (۱۳٫۵٪)")).toBeInTheDocument();
    expect(within(card).getByText("۱۲۵٬۰۰۰٬۰۰۰")).toHaveClass("text-green-700");

    const loss = within(cardOf("تور مشهد")).getByText("-۱٬۰۰۰٬۰۰۰");
    expect(loss).toHaveClass("text-red-600");
  });

  it.each([
    ["تور کیش", "ثبت‌نام باز", "25%"],
    ["تور مشهد", "تکمیل", "100%"],
    ["تور استانبول", "ثبت‌نام بسته", "15%"],
    // More booked than the capacity: the bar stops at its full width.
    ["تور شیراز", "تکمیل", "100%"],
  ])("%s shows the badge %s and a bar filled to %s", async (name, badge, width) => {
    stubService();
    renderPage();
    await screen.findByRole("heading", { name });
    const card = cardOf(name);
    expect(within(card).getByText(badge)).toBeInTheDocument();
    const bar = within(card).getByRole("progressbar");
    expect((bar.firstElementChild as HTMLElement).style.width).toBe(width);
  });

  it("says so when no tour is defined", async () => {
    stubService([]);
    renderPage();
    expect(await screen.findByText("توری تعریف نشده")).toBeInTheDocument();
  });

  it.each([
    ["settings.manage", ["*"], true],
    ["no right to add", ["sales.invoice.create"], false],
  ])("an empty list offers the way forward to whoever may take it (%s)", async (_case, permissions, offered) => {
    stubService([]);
    const { user } = renderPage(permissions);
    const empty = (await screen.findByText("توری تعریف نشده")).parentElement as HTMLElement;
    const action = within(empty).queryByRole("button", { name: /تور جدید/ });
    if (!offered) {
      expect(action).toBeNull();
      return;
    }
    expect(action).toHaveTextContent("Alt+N");
    await user.click(action!);
    expect(await screen.findByRole("dialog", { name: "تور جدید" })).toBeInTheDocument();
  });

  it.each([
    ["refused", () => stubError("get", "/safar/tours", 500, { message: "خطای داخلی سرور" }), "خطای داخلی سرور"],
    ["unreachable", () => stubNetworkError("get", "/safar/tours"), "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."],
  ])("a %s list shows the error with a retry, not the empty state", async (_case, fail, text) => {
    stubService();
    fail();
    const { user } = renderPage();

    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent(text);
    expect(screen.queryByText("توری تعریف نشده")).toBeNull();

    const list = stubApi("get", "/safar/tours", TOURS);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("heading", { name: "تور کیش" })).toBeInTheDocument();
    expect(list).toHaveLength(1);
  });
});

// ---- new tour ------------------------------------------------------------------

describe("new tour", () => {
  async function openNew(user: UserEvent) {
    await screen.findByRole("heading", { name: "تور کیش" });
    await user.click(screen.getByRole("button", { name: /تور جدید/ }));
    return await screen.findByRole("dialog", { name: "تور جدید" });
  }

  it("sends noon of each day, a capacity of at least 1 and the adult price for a missing child price", async () => {
    const { list } = stubService();
    const created = stubApi("post", "/safar/tours", {});
    const { user } = renderPage();
    const dialog = await openNew(user);
    const save = within(dialog).getByRole("button", { name: "ذخیره" });

    await user.type(within(dialog).getByRole("textbox", { name: "نام تور" }), "تور قشم");
    await user.type(within(dialog).getByRole("textbox", { name: "مقصد" }), "قشم");
    const depart = within(dialog).getByRole("textbox", { name: "رفت" });
    await user.clear(depart);
    await user.type(depart, "14030514");
    const back = within(dialog).getByRole("textbox", { name: "برگشت" });
    await user.clear(back);
    await user.type(back, "14030517");
    await user.clear(within(dialog).getByRole("textbox", { name: "ظرفیت" }));
    const price = within(dialog).getByRole("textbox", { name: "قیمت بزرگسال" });
    await user.type(price, "0");
    expect(save).toBeDisabled();
    await user.clear(price);
    await user.type(price, "185000000");
    expect(save).toBeEnabled();
    // The emptied capacity reads as 1 and shows so once left.
    expect(within(dialog).getByRole("textbox", { name: "ظرفیت" })).toHaveValue("1");

    await user.click(save);
    await waitFor(() => expect(created).toHaveLength(1));
    expect(created[0].body).toEqual({
      name: "تور قشم",
      destination: "قشم",
      departAt: noonOf(2024, 8, 4),
      returnAt: noonOf(2024, 8, 7),
      capacity: 1,
      price: "185000000",
      childPrice: "185000000",
    });
    // The dialog closes and the list is asked again; no saved notice.
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "تور جدید" })).toBeNull());
    await waitFor(() => expect(list).toHaveLength(2));
    expect(screen.queryByText("ذخیره شد")).toBeNull();
  });

  it.each([
    ["0", 1],
    ["۳۵", 35],
  ])("a capacity typed as %s is sent as %s", async (typed, sent) => {
    stubService();
    const created = stubApi("post", "/safar/tours", {});
    const { user } = renderPage();
    const dialog = await openNew(user);
    await user.type(within(dialog).getByRole("textbox", { name: "نام تور" }), "تور قشم");
    await user.type(within(dialog).getByRole("textbox", { name: "قیمت بزرگسال" }), "100");
    await user.type(within(dialog).getByRole("textbox", { name: "قیمت کودک" }), "60");
    const capacity = within(dialog).getByRole("textbox", { name: "ظرفیت" });
    await user.clear(capacity);
    await user.type(capacity, typed);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(created).toHaveLength(1));
    expect(created[0].body).toMatchObject({ capacity: sent, price: "100", childPrice: "60" });
  });

  it("refuses a capacity that is no whole number instead of sending 1", async () => {
    stubService();
    const { user } = renderPage();
    const dialog = await openNew(user);
    await user.type(within(dialog).getByRole("textbox", { name: "نام تور" }), "تور قشم");
    await user.type(within(dialog).getByRole("textbox", { name: "قیمت بزرگسال" }), "100");
    const capacity = within(dialog).getByRole("textbox", { name: /ظرفیت/ });
    await user.clear(capacity);
    await user.type(capacity, "abc");
    expect(within(dialog).getByText("عدد نامعتبر: abc")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
  });

  it("is offered only with settings.manage", async () => {
    stubService();
    renderPage(["sales.invoice.create"]);
    await screen.findByRole("heading", { name: "تور کیش" });
    expect(screen.queryByRole("button", { name: /تور جدید/ })).toBeNull();
  });
});

// ---- the detail ------------------------------------------------------------------

describe("tour detail", () => {
  it("shows the figures, the passenger list in the print area and the costs, and prints", async () => {
    stubService();
    const print = vi.spyOn(window, "print").mockImplementation(() => {});
    const { user } = renderPage();
    const dialog = await openDetail(user);

    expect(within(dialog).getByText(/^سود/)).toHaveTextContent("سود ۱۲۵٬۰۰۰٬۰۰۰ (۱۳٫۵٪)");
    const printArea = within(dialog).getByText("فهرست مسافران (۲ از ۲۰)").closest(".print-area") as HTMLElement;
    expect(printArea).not.toBeNull();
    const rows = within(printArea).getAllByRole("row");
    expect(rows[1]).toHaveTextContent("۱علی رضایی0012345678بزرگسالشرکت سفرگستر");
    expect(rows[2]).toHaveTextContent("۲سارا رضاییP1234567کودکشرکت سفرگستر");
    // The costs are not part of what is printed.
    expect(within(printArea).queryByText("سه شب هتل")).toBeNull();
    expect(within(dialog).getByText("سه شب هتل")).toBeInTheDocument();

    await user.click(within(dialog).getByRole("button", { name: "چاپ فهرست مسافران" }));
    expect(print).toHaveBeenCalledTimes(1);
  });

  it("shows the empty states of a tour without bookings or costs", async () => {
    stubService(TOURS, tour({ manifest: [], costs: [] }));
    const { user } = renderPage();
    const dialog = await openDetail(user);
    expect(within(dialog).getByText("فهرست مسافران (۰ از ۲۰)")).toBeInTheDocument();
    expect(within(dialog).getByText("ثبت‌نامی نشده")).toBeInTheDocument();
    expect(within(dialog).getByText("هزینه‌ای ثبت نشده")).toBeInTheDocument();
  });

  it("a closed tour offers no booking and reopens booking", async () => {
    const closed = tour({ ...DETAIL, status: "closed" });
    const { details } = stubService(TOURS, closed);
    const status = stubApi("post", "/safar/tours/:id/status", {});
    const { user } = renderPage();
    const dialog = await openDetail(user);

    expect(within(dialog).queryByRole("button", { name: "ثبت‌نام" })).toBeNull();
    await user.click(within(dialog).getByRole("button", { name: "باز کردن ثبت‌نام" }));
    await waitFor(() => expect(status).toHaveLength(1));
    expect(status[0].url.pathname).toMatch(/\/safar\/tours\/tour-1\/status$/);
    expect(status[0].body).toEqual({ status: "open" });
    await waitFor(() => expect(details.length).toBeGreaterThanOrEqual(2));
  });

  it("offers only what the permissions allow", async () => {
    stubService();
    const { user } = renderPage(["sales.read"]);
    const dialog = await openDetail(user);
    expect(within(dialog).getByRole("button", { name: "چاپ فهرست مسافران" })).toBeInTheDocument();
    for (const name of ["بستن ثبت‌نام", "ثبت هزینه", "ثبت‌نام"]) {
      expect(within(dialog).queryByRole("button", { name })).toBeNull();
    }
  });
});

// ---- booking ---------------------------------------------------------------------

describe("booking", () => {
  it("totals adults and children and sends the booking with the payment", async () => {
    const { details } = stubService();
    const booked = stubApi("post", "/safar/tours/:id/bookings", { invoiceNumber: "1234" });
    const { user } = renderPage();
    const detail = await openDetail(user);
    await user.click(within(detail).getByRole("button", { name: "ثبت‌نام" }));

    const dialog = screen.getByRole("dialog", { name: "ثبت‌نام تور کیش" });
    const go = within(dialog).getByRole("button", { name: "ادامه و دریافت" });
    expect(go).toBeDisabled();
    // The booking view takes the focus to its first field, as a dialog does on opening.
    expect(within(dialog).getAllByRole("combobox")[0]).toHaveFocus();
    await fillBooking(user, dialog);
    expect(within(dialog).getByText("۲ بزرگسال، ۱ کودک، جمع ۴۹۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(go).toBeEnabled();

    await user.click(go);
    await confirmSettlement(user, "ثبت‌نام تور کیش");
    await waitFor(() => expect(booked).toHaveLength(1));
    expect(booked[0].url.pathname).toMatch(/\/safar\/tours\/tour-1\/bookings$/);
    expect(booked[0].body).toEqual({
      customerId: "p-c1",
      adults: 2,
      children: 1,
      passengers: [
        // A child flag never touched is left out.
        { name: "علی رضایی", nationalId: "0012345678" },
        { name: "مینا رضایی", passportNo: "P123456" },
        { name: "سارا رضایی", nationalId: "0099999999", child: true },
      ],
      payments: [{ method: "cash", amount: "490000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });

    expect(await screen.findByText("ثبت‌نام انجام شد — فاکتور ۱۲۳۴")).toBeInTheDocument();
    expect(await screen.findByRole("dialog", { name: "تور کیش" })).toBeInTheDocument();
    expect(details.length).toBeGreaterThanOrEqual(2);
  });

  it("a refused booking brings the form back with its rows, and the retry carries the same key", async () => {
    stubService();
    const booked = stubApi("post", "/safar/tours/:id/bookings", () =>
      booked.length === 1
        ? Response.json({ message: "ظرفیت تور تکمیل است" }, { status: 409 })
        : { invoiceNumber: "77" },
    );
    const { user } = renderPage();
    const detail = await openDetail(user);
    await user.click(within(detail).getByRole("button", { name: "ثبت‌نام" }));
    const dialog = screen.getByRole("dialog", { name: "ثبت‌نام تور کیش" });
    await fillBooking(user, dialog);

    await user.click(within(dialog).getByRole("button", { name: "ادامه و دریافت" }));
    await confirmSettlement(user, "ثبت‌نام تور کیش");
    expect(await screen.findByText("ظرفیت تور تکمیل است")).toBeInTheDocument();
    await waitFor(() => expect(screen.getAllByRole("dialog")).toHaveLength(1));
    const form = screen.getByRole("dialog", { name: "ثبت‌نام تور کیش" });
    expect(within(form).getByRole("textbox", { name: "نام مسافر 3" })).toHaveValue("سارا رضایی");

    await user.click(within(form).getByRole("button", { name: "ادامه و دریافت" }));
    await confirmSettlement(user, "ثبت‌نام تور کیش");
    expect(await screen.findByText("ثبت‌نام انجام شد — فاکتور ۷۷")).toBeInTheDocument();
    expect(booked).toHaveLength(2);
    expect((booked[1].body as { opId: string }).opId).toBe((booked[0].body as { opId: string }).opId);
  });

  it("a passenger row without a document keeps the booking from going on", async () => {
    stubService();
    const { user } = renderPage();
    const detail = await openDetail(user);
    await user.click(within(detail).getByRole("button", { name: "ثبت‌نام" }));
    const dialog = screen.getByRole("dialog", { name: "ثبت‌نام تور کیش" });
    await pickPerson(user, dialog, "مشتری (پرداخت‌کننده)", "شرکت سفرگستر");
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 1" }), "علی رضایی");
    expect(within(dialog).getByRole("button", { name: "ادامه و دریافت" })).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "بازگشت" }));
    expect(screen.getByRole("dialog", { name: "تور کیش" })).toBeInTheDocument();
  });

  it("allows up to 50 travellers and at least 1", async () => {
    stubService();
    const { user } = renderPage();
    const detail = await openDetail(user);
    await user.click(within(detail).getByRole("button", { name: "ثبت‌نام" }));
    const dialog = screen.getByRole("dialog", { name: "ثبت‌نام تور کیش" });
    expect(within(dialog).queryByRole("button", { name: /حذف مسافر/ })).toBeNull();
    // One button adds every row (a role query over a growing form is slow under load).
    const add = within(dialog).getByRole("button", { name: "+ مسافر" });
    for (let i = 1; i < 50; i++) await user.click(add);
    expect(within(dialog).getAllByRole("textbox", { name: /^نام مسافر/ })).toHaveLength(50);
    expect(within(dialog).queryByRole("button", { name: "+ مسافر" })).toBeNull();
  });
});

// ---- costs -------------------------------------------------------------------------

describe("tour costs", () => {
  it("records a cost against the supplier and returns to the detail", async () => {
    stubService();
    const costs = stubApi("post", "/safar/tours/:id/costs", {});
    const { user } = renderPage();
    const detail = await openDetail(user);
    await user.click(within(detail).getByRole("button", { name: "ثبت هزینه" }));

    const dialog = screen.getByRole("dialog", { name: "هزینه تور کیش" });
    expect(within(dialog).getByRole("combobox", { name: "نوع" })).toHaveDisplayValue("هتل");
    const save = within(dialog).getByRole("button", { name: "ثبت هزینه" });
    await pickPerson(user, dialog, "تأمین‌کننده", "هتل ساحل");
    await user.selectOptions(within(dialog).getByRole("combobox", { name: "نوع" }), "راهنما و لیدر");
    await user.type(within(dialog).getByRole("textbox", { name: "شرح" }), "لیدر تور");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByRole("textbox", { name: "مبلغ" }), "0");
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByRole("textbox", { name: "مبلغ" }));
    await user.type(within(dialog).getByRole("textbox", { name: "مبلغ" }), "۱۵۰۰۰۰۰۰");
    await user.click(save);

    await waitFor(() => expect(costs).toHaveLength(1));
    expect(costs[0].body).toEqual({ supplierId: "p-s1", kind: "guide", description: "لیدر تور", amount: "15000000" });
    expect(await screen.findByText("هزینه ثبت شد")).toBeInTheDocument();
    expect(await screen.findByRole("dialog", { name: "تور کیش" })).toBeInTheDocument();
  });
});

describe("answers missing what the cards draw", () => {
  it.each<[string, Record<string, unknown>]>([
    ["without its seats", { capacity: undefined, booked: undefined }],
    ["without its name", { name: undefined }],
    ["without its margin", { marginPct: undefined }],
  ])("a tour %s shows the list's error with its retry, never «undefined»", async (_case, missing) => {
    stubService([{ ...tour(), ...missing } as Tour]);
    renderPage();
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(document.body.textContent).not.toMatch(/undefined|NaN/);
  });
});
