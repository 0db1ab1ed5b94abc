import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import {
  CommissionsPage,
  OrdersPage,
  SettlePage,
  type PendingFieldOrder,
  type TripSettlement,
  type VisitorCommission,
} from "./index";

const box = (id: string, name: string, isActive = true) => ({ id, code: id, name, kind: "cash", detailAccountId: null, isActive });

function stubBoxes() {
  stubApi("get", "/treasury/cashboxes", [box("drv", "صندوق موزع"), box("old", "صندوق قدیم", false), box("main", "صندوق اصلی")]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

function render(ui: React.ReactElement) {
  stubBoxes();
  return renderWithProviders(<ToastProvider>{ui}</ToastProvider>);
}

afterEach(() => {
  vi.useRealTimers();
});

const order = (id: string, number: number, hints: string[] = []): PendingFieldOrder => ({
  id,
  number,
  date: "2025-03-05T08:00:00Z",
  person: { displayName: `فروشگاه ${number}` },
  visitor: "رضا",
  total: "12000000",
  balance: "3000000",
  creditLimit: hints.length ? "20000000" : null,
  hints,
});

describe("order approval", () => {
  it("with no order waiting links to the visitors' route", async () => {
    stubApi("get", "/pakhsh/orders", []);
    render(<OrdersPage />);
    expect(await screen.findByText("سفارشی در انتظار تأیید نیست")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "مسیر و ویزیت" })).toHaveAttribute("href", "/x/visit");
  });

  it("approves without loading: posts trip null and the notice has no trip part", async () => {
    stubApi("get", "/pakhsh/orders", [order("o1", 101, ["سقف اعتبار 90٪ پر است"]), order("o2", 102)]);
    const posted = stubApi("post", "/pakhsh/orders/approve", { results: [{ orderId: "o1", ok: true, invoiceNumber: 5001 }] });
    const { user } = render(<OrdersPage />);
    expect(await screen.findByText("سقف اعتبار ۹۰٪ پر است")).toBeInTheDocument();
    expect(screen.getByText("بدون مشکل")).toBeInTheDocument();
    await user.click(screen.getByLabelText("انتخاب سفارش ۱۰۱"));
    expect(screen.getByText("تأیید ۱ سفارش")).toBeInTheDocument();
    await user.click(screen.getByLabelText("بارگیری فاکتورها در سرویس توزیع جدید"));
    expect(screen.queryByLabelText("موزع")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "تأیید و صدور فاکتور" }));
    expect(await screen.findByText("۱ سفارش فاکتور شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ orderIds: ["o1"], trip: null });
    expect(screen.queryByRole("dialog", { name: "نتیجه تأیید" })).not.toBeInTheDocument();
    expect(screen.getByLabelText("انتخاب سفارش ۱۰۱")).not.toBeChecked();
  });

  it("loads a new trip: sends its fields, names the trip; none invoiced shows the notice as an error and every result", async () => {
    const orders = [order("o1", 101), order("o2", 102), order("o3", 103)];
    stubApi("get", "/pakhsh/orders", orders);
    const posted = stubApi("post", "/pakhsh/orders/approve", {
      results: orders.map((o) => ({ orderId: o.id, ok: false, error: "سقف اعتبار پر است" })),
      trip: { number: 77 },
    });
    const { user } = render(<OrdersPage />);
    await user.click(await screen.findByLabelText("انتخاب همه"));
    expect(screen.getByLabelText("انتخاب همه")).toBeChecked();
    await user.type(screen.getByLabelText("موزع"), "حسن");
    await user.selectOptions(screen.getByLabelText("صندوق موزع (وصول نقد)"), "drv");
    expect([...(screen.getByLabelText("صندوق موزع (وصول نقد)") as HTMLSelectElement).options].map((o) => o.text)).toEqual([
      "بدون صندوق",
      "صندوق موزع",
      "صندوق اصلی",
    ]);
    await user.click(screen.getByRole("button", { name: "تأیید و صدور فاکتور" }));
    const dialog = await screen.findByRole("dialog", { name: "نتیجه تأیید" });
    expect(within(dialog).getAllByText("رد شد")).toHaveLength(3);
    expect(within(dialog).getByText("سفارش ۱۰۳")).toBeInTheDocument();
    const notice = screen.getByText("۰ سفارش فاکتور شد و در سرویس ۷۷ بارگیری شد");
    expect(notice.closest("[data-tone]")).toHaveAttribute("data-tone", "error");
    expect(posted[0].body).toMatchObject({
      orderIds: ["o1", "o2", "o3"],
      trip: { date: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/), driverName: "حسن", vehicle: "", cashBoxId: "drv" },
    });
  });

  it("rejects with a reason of at least two characters", async () => {
    stubApi("get", "/pakhsh/orders", [order("o1", 101)]);
    const posted = stubApi("post", "/pakhsh/orders/o1/reject", undefined);
    const { user } = render(<OrdersPage />);
    await user.click(await screen.findByRole("button", { name: "رد سفارش ۱۰۱" }));
    expect(await screen.findByRole("dialog", { name: "رد سفارش ۱۰۱ — فروشگاه 101" })).toBeInTheDocument();
    await user.type(screen.getByLabelText("علت رد"), " x ");
    expect(screen.getByRole("button", { name: "رد سفارش" })).toBeDisabled();
    await user.type(screen.getByLabelText("علت رد"), "بسته بود");
    await user.click(screen.getByRole("button", { name: "رد سفارش" }));
    expect(await screen.findByText("سفارش رد شد و رزرو موجودی آزاد شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ reason: "x بسته بود" });
  });
});

const SETTLEMENT: TripSettlement = {
  trip: { number: 12, driverName: "حسن", vehicle: "نیسان", status: "out", cashBoxId: "drv" },
  due: "50000000",
  cash: "30000000",
  cheque: "10000000",
  card: "5000000",
  stops: [
    { id: "s1", invoiceNumber: 5001, customer: "فروشگاه الف", due: "20000000", collected: "20000000", status: "delivered", note: null },
    { id: "s2", invoiceNumber: 5002, customer: "فروشگاه ب", due: "10000000", collected: "0", status: "failed", note: "بسته بود" },
  ],
  pending: 0,
  settlement: null,
};

async function openTrip(settlement: TripSettlement) {
  const listed = stubApi("get", "/x/field/trips", [{ id: "t1", number: 12, driverName: "", date: "2025-03-05T08:00:00Z" }]);
  stubApi("get", "/pakhsh/trips/t1/settlement", settlement);
  const view = render(<SettlePage />);
  expect(await screen.findByText("یک سرویس را انتخاب کنید")).toBeInTheDocument();
  await view.user.click(await screen.findByRole("button", { name: /سرویس ۱۲ — بدون موزع/ }));
  await screen.findByText("سرویس ۱۲ — حسن (نیسان)");
  return { ...view, listed };
}

describe("driver settlement", () => {
  it("asks for a note on a shortage, never offers the driver's box, and posts with a key", async () => {
    const { user, listed, queryClient } = await openTrip(SETTLEMENT);
    expect(listed[0].url.searchParams.get("status")).toBe("out");
    expect(screen.getByText("عدم تحویل")).toBeInTheDocument();
    const target = screen.getByLabelText("به صندوق") as HTMLSelectElement;
    await waitFor(() => expect([...target.options].map((o) => o.value)).toEqual(["main"]));

    await user.type(screen.getByLabelText("نقد تحویلی موزع"), "30000000");
    expect(screen.queryByText(/^کسری|^اضافه/)).not.toBeInTheDocument();
    await user.clear(screen.getByLabelText("نقد تحویلی موزع"));
    await user.type(screen.getByLabelText("نقد تحویلی موزع"), "29000000");
    expect(screen.getByText("کسری ۱٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    const go = screen.getByRole("button", { name: "تسویه و بستن سرویس" });
    expect(go).toBeDisabled();
    await user.type(screen.getByLabelText("علت کسری (الزامی)"), "  ");
    expect(go).toBeDisabled();
    await user.type(screen.getByLabelText("علت کسری (الزامی)"), "خرج سوخت");

    stubError("post", "/pakhsh/trips/t1/settle", 500, { message: "خطای سرویس" });
    await user.click(go);
    await screen.findByText("خطای سرویس");
    const posted = stubApi("post", "/pakhsh/trips/t1/settle", { shortage: "1000000", overage: "0" });
    const stale = vi.spyOn(queryClient, "invalidateQueries");
    await user.click(go);
    expect(await screen.findByText("تسویه با کسری ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ handedCash: "29000000", toCashBoxId: "main", note: "خرج سوخت", opId: expect.any(String) });
    const keys = stale.mock.calls.map(([filters]) => JSON.stringify(filters?.queryKey));
    expect(keys).toEqual(expect.arrayContaining(['["pakhsh-settlement","t1"]', '["pakhsh-trips"]', '["trips"]', '["dashboard"]']));
  });

  it("keeps one key across a retry", async () => {
    const { user } = await openTrip(SETTLEMENT);
    await user.type(screen.getByLabelText("نقد تحویلی موزع"), "31000000");
    expect(screen.getByText("اضافه ۱٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    const failed = stubError("post", "/pakhsh/trips/t1/settle", 502);
    await user.click(screen.getByRole("button", { name: "تسویه و بستن سرویس" }));
    await waitFor(() => expect(failed).toHaveLength(1));
    const posted = stubApi("post", "/pakhsh/trips/t1/settle", { shortage: "0", overage: "1000000" });
    await user.click(screen.getByRole("button", { name: "تسویه و بستن سرویس" }));
    expect(await screen.findByText("تسویه با اضافه ثبت شد")).toBeInTheDocument();
    expect((posted[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
  });

  it.each<[string, Partial<TripSettlement>, string]>([
    [
      "a settled trip",
      { settlement: { handedCash: "29000000", shortage: "1000000", overage: "0", note: "سوخت" } },
      "تسویه شد: نقد تحویلی ۲۹٬۰۰۰٬۰۰۰، کسری ۱٬۰۰۰٬۰۰۰ — سوخت",
    ],
    ["a trip still loading", { trip: { ...SETTLEMENT.trip, status: "open" } }, "فقط سرویس در مسیر قابل تسویه است."],
    ["stops without result", { pending: 2 }, "۲ توقف هنوز نتیجه ندارد؛ موزع باید نتیجه همه توقف‌ها را ثبت کند."],
  ])("shows no form for %s", async (_, change, text) => {
    await openTrip({ ...SETTLEMENT, ...change });
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(screen.queryByLabelText("نقد تحویلی موزع")).not.toBeInTheDocument();
  });
});

const VISITORS: VisitorCommission[] = [
  {
    userId: "u1",
    name: "رضا",
    rateBp: 250,
    sales: "100000000",
    returns: "10000000",
    net: "90000000",
    target: "80000000",
    commission: "2250000",
    bonus: "900000",
    total: "3150000",
    achievementPct: 112.5,
  },
  {
    userId: "u2",
    name: "سارا",
    rateBp: 200,
    sales: "0",
    returns: "0",
    net: "0",
    target: null,
    commission: "0",
    bonus: "0",
    total: "0",
    achievementPct: null,
  },
];

describe("commissions", () => {
  it("lists twelve months from month 3 back into the year before", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-06-05T08:00:00Z")); // 1404/03/15
    const asked = stubApi("get", "/pakhsh/commissions", VISITORS);
    render(<CommissionsPage />);
    const months = [...(screen.getByLabelText("ماه") as HTMLSelectElement).options];
    expect(months.map((o) => o.value)).toEqual([
      "1404-03", "1404-02", "1404-01", "1403-12", "1403-11", "1403-10",
      "1403-09", "1403-08", "1403-07", "1403-06", "1403-05", "1403-04",
    ]);
    expect(months[3].text).toBe("اسفند ۱۴۰۳");
    await screen.findByText("۲٫۵٪");
    expect(asked[0].url.searchParams.get("month")).toBe("1404-03");
    expect(screen.getByRole("progressbar", { name: "تحقق رضا" })).toHaveAttribute("aria-valuenow", "112.5");
    expect(screen.getByText("۱۱۲٫۵٪")).toBeInTheDocument();
  });

  it("sets a target for the chosen month", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-06-05T08:00:00Z"));
    stubApi("get", "/pakhsh/commissions", VISITORS);
    const put = stubApi("put", "/pakhsh/targets", undefined);
    const { user } = render(<CommissionsPage />);
    await user.selectOptions(screen.getByLabelText("ماه"), "1403-12");
    await user.click(await screen.findByRole("button", { name: "تعیین هدف سارا" }));
    expect(await screen.findByRole("dialog", { name: "هدف فروش سارا — اسفند ۱۴۰۳" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(screen.getByLabelText("هدف فروش خالص ماه"), "50000000");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("هدف ثبت شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ userId: "u2", month: "1403-12", amount: "50000000" });
  });

  it.each<[string, "ok" | "refused", Record<string, number>]>([
    ["۲٫۵", "ok", { u1: 250, u9: 700 }],
    ["2/5", "ok", { u1: 250, u9: 700 }],
    ["abc", "refused", {}],
    ["", "ok", { u9: 700 }],
  ])("a personal rate typed %j", async (typed, outcome, users) => {
    stubApi("get", "/pakhsh/commissions", VISITORS);
    stubApi("get", "/pakhsh/settings", { defaultBp: 200, targetBonusBp: 100, users: { u1: 300, u9: 700 } });
    const put = stubApi("put", "/pakhsh/settings", undefined);
    const { user } = render(<CommissionsPage />);
    await screen.findByText("رضا");
    await user.click(screen.getByRole("button", { name: "تنظیمات پورسانت" }));
    const own = await screen.findByLabelText("پورسانت اختصاصی رضا (خالی = پیش‌فرض)");
    expect(own).toHaveValue("3");
    expect(screen.getByLabelText("پورسانت پیش‌فرض (درصد فروش خالص)")).toHaveValue("2");
    await user.clear(own);
    if (typed) await user.type(own, typed);
    const save = screen.getByRole("button", { name: "ذخیره" });
    if (outcome === "refused") {
      expect(save).toBeDisabled();
      expect(screen.getByText("عدد نامعتبر: abc")).toBeInTheDocument();
      return;
    }
    await user.click(save);
    expect(await screen.findByText("تنظیمات پورسانت ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ defaultBp: 200, targetBonusBp: 100, users });
  });
});
