import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CATERING_LINE, ContractsPage, DayPage, type CateringContract, type CateringDay } from "./index";

const shell = (ui: React.ReactElement) => renderWithProviders(<ToastProvider>{ui}</ToastProvider>);

const contract = (over: Partial<CateringContract> & { id: string }): CateringContract => ({
  title: "ناهار کارکنان",
  customer: "شرکت پارس",
  mealPrice: "2500000",
  minMeals: 1500,
  monthMeals: 1320,
  menu: ["چلوکباب", "قیمه", "", "", "", "", "آش"],
  lastBill: null,
  ...over,
});

afterEach(() => {
  vi.useRealTimers();
});

describe("catering contracts", () => {
  it("carries a definition that passes its check", () => {
    expect(CATERING_LINE.ok).toBe(true);
  });

  it("shows this month's bill as issued and bills another contract for the current Jalali month", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-06-05T08:00:00Z")); // 1404/03/15
    stubApi("get", "/catering/contracts", [
      contract({ id: "a", lastBill: { year: 1404, month: 3 } }),
      contract({ id: "b", title: "شام شیفت", minMeals: 0, lastBill: { year: 1404, month: 2 } }),
    ]);
    const billed = stubApi("post", "/catering/contracts/b/bill", { number: 812 });
    const { user } = shell(<ContractsPage />);
    const first = await screen.findByTestId("contract-a");
    expect(screen.getByRole("columnheader", { name: "پرس خرداد" })).toBeInTheDocument();
    expect(within(first).getByText("صادر شد")).toBeInTheDocument();
    expect(within(first).queryByRole("button")).toBeNull();
    expect(within(first).getByText("شنبه: چلوکباب")).toBeInTheDocument();
    expect(within(first).getByText("جمعه: آش")).toBeInTheDocument();
    expect(within(first).queryByText(/دوشنبه/)).toBeNull();

    const second = screen.getByTestId("contract-b");
    expect(within(second).getByText("—")).toBeInTheDocument();
    await user.click(within(second).getByRole("button", { name: "صورت‌حساب ماه" }));
    await screen.findByText("صورت‌حساب با فاکتور ۸۱۲ صادر شد");
    expect(billed[0].body).toEqual({ year: 1404, month: 3 });
  });

  it("registers a contract starting today, its minimum read from Persian digits and letters refused", async () => {
    stubApi("get", "/catering/contracts", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "شرکت پارس", mobile: null }], total: 1 });
    const posted = stubApi("post", "/catering/contracts", undefined);
    const { user } = shell(<ContractsPage />);
    await screen.findByText("قراردادی نیست");
    await user.click(screen.getAllByRole("button", { name: "قرارداد جدید" })[0]);
    const dialog = await screen.findByRole("dialog", { name: "قرارداد جدید" });
    await user.click(within(dialog).getByLabelText("سازمان"));
    await user.click(await screen.findByRole("option", { name: /شرکت پارس/ }));
    await user.type(within(dialog).getByLabelText("عنوان قرارداد"), " ناهار ");
    await user.type(within(dialog).getByLabelText("نرخ هر پرس"), "2500000");
    await user.type(within(dialog).getByLabelText("غذای شنبه"), "چلوکباب");
    await user.type(within(dialog).getByLabelText("غذای سه‌شنبه"), "قیمه");
    const minimum = within(dialog).getByLabelText("حداقل پرس ماهانه");
    await user.type(minimum, "۱۵۰۰ب");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(minimum);
    await user.type(minimum, "۱۵۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("قرارداد ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      title: "ناهار",
      mealPrice: "2500000",
      minMeals: 1500,
      menu: ["چلوکباب", "", "", "قیمه", "", "", ""],
      startsOn: expect.stringMatching(/^\d{4}-\d\d-\d\d$/),
    });
  });
});

const DAY: CateringDay = {
  date: "2025-06-07",
  weekday: "شنبه",
  rows: [
    { contractId: "a", title: "ناهار کارکنان", dish: "چلوکباب", meals: 70 },
    { contractId: "b", title: "شام شیفت", dish: "", meals: null },
    { contractId: "c", title: "صبحانه مدرسه", dish: "املت", meals: 30 },
  ],
  kitchen: [{ dish: "چلوکباب", meals: 70 }],
};

async function openDay() {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2025-06-07T08:00:00Z"));
  const asked = stubApi("get", "/catering/day", DAY);
  const rendered = shell(<DayPage />);
  await screen.findByText("ناهار کارکنان");
  return { ...rendered, asked };
}

describe("daily meals", () => {
  it("shows the day, its dishes and the kitchen plan for the date asked", async () => {
    const { asked } = await openDay();
    expect(asked[0].url.searchParams.get("date")).toBe("2025-06-07");
    expect(screen.getByText("شنبه ۱۴۰۴/۰۳/۱۷")).toBeInTheDocument();
    expect(screen.getByText("تعطیل")).toBeInTheDocument();
    expect(screen.getByLabelText("پرس ناهار کارکنان")).toHaveValue("70");
    expect(screen.getByLabelText("پرس شام شیفت")).toHaveValue("");
    expect(screen.getByText("۷۰ پرس")).toBeInTheDocument();
  });

  it("shows the day in Jalali and asks for another day typed in Jalali, Persian digits too", async () => {
    const { user, asked } = await openDay();
    const box = screen.getByLabelText("تاریخ");
    expect(box).toHaveValue("1404/03/17");
    await user.clear(box);
    await user.type(box, "۱۴۰۴/۰۳/۲۰");
    await waitFor(() => expect(asked.at(-1)!.url.searchParams.get("date")).toBe("2025-06-10"));
  });

  it.each<[string, Record<string, string>, { contractId: string; meals: number }[]]>([
    ["nothing changed", {}, []],
    ["Persian digits on a day off", { "پرس شام شیفت": "۱۲۰" }, [{ contractId: "b", meals: 120 }]],
    ["a field cleared to 0 and a change", { "پرس ناهار کارکنان": "۰", "پرس صبحانه مدرسه": "35" }, [{ contractId: "a", meals: 0 }, { contractId: "c", meals: 35 }]],
  ])("stores only changed fields (%s) and reports it", async (_, typed, sent) => {
    const posted = stubApi("post", "/catering/daily", undefined);
    const { user } = await openDay();
    for (const [label, text] of Object.entries(typed)) {
      await user.clear(screen.getByLabelText(label));
      if (text) await user.type(screen.getByLabelText(label), text);
    }
    await user.click(screen.getByRole("button", { name: "ثبت پرس‌ها" }));
    await screen.findByText("پرس‌ها ثبت شد");
    expect(posted.map((c) => c.body)).toEqual(sent.map((s) => ({ ...s, date: "2025-06-07" })));
  });

  it("never reports a cleared count as stored: the save is shut and says how to clear it", async () => {
    const posted = stubApi("post", "/catering/daily", undefined);
    const { user } = await openDay();
    await user.clear(screen.getByLabelText("پرس ناهار کارکنان"));
    await user.type(screen.getByLabelText("پرس شام شیفت"), "12");
    const save = screen.getByRole("button", { name: "ثبت پرس‌ها" });
    expect(save).toBeDisabled();
    expect(screen.getByText("برای حذف پرس‌های «ناهار کارکنان» عدد ۰ را وارد کنید")).toBeInTheDocument();
    await user.click(save);
    expect(posted).toHaveLength(0);
    expect(screen.queryByText("پرس‌ها ثبت شد")).toBeNull();
  });

  it("stops at the first failing post and shows its error", async () => {
    const posted = stubApi("post", "/catering/daily", (call) =>
      (call.body as { contractId: string }).contractId === "b"
        ? new Response(JSON.stringify({ message: "ماه صورت‌حساب شده است" }), { status: 409, headers: { "content-type": "application/json" } })
        : undefined,
    );
    const { user } = await openDay();
    for (const [label, text] of [["پرس ناهار کارکنان", "71"], ["پرس شام شیفت", "40"], ["پرس صبحانه مدرسه", "31"]]) {
      await user.clear(screen.getByLabelText(label));
      await user.type(screen.getByLabelText(label), text);
    }
    await user.click(screen.getByRole("button", { name: "ثبت پرس‌ها" }));
    await screen.findByText("ماه صورت‌حساب شده است");
    expect(posted.map((c) => (c.body as { contractId: string }).contractId)).toEqual(["a", "b"]);
    expect(screen.queryByText("پرس‌ها ثبت شد")).toBeNull();
  });

  it("refuses a meals field holding letters and sends nothing", async () => {
    const posted = stubApi("post", "/catering/daily", undefined);
    const { user } = await openDay();
    await user.type(screen.getByLabelText("پرس شام شیفت"), "۱۲الف");
    expect(screen.getByLabelText("پرس شام شیفت")).toHaveAttribute("aria-invalid", "true");
    const save = screen.getByRole("button", { name: "ثبت پرس‌ها" });
    expect(save).toBeDisabled();
    await user.click(save);
    expect(posted).toHaveLength(0);
  });

  it("says when no contract is active and nothing is cooked", async () => {
    stubApi("get", "/catering/day", { ...DAY, rows: [], kitchen: [] });
    shell(<DayPage />);
    await screen.findByText("قرارداد فعالی در این تاریخ نیست");
    expect(screen.getByText("پرسی ثبت نشده")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ثبت پرس‌ها" })).toBeNull();
  });
});
