import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { ChildrenPage, MAHD_LINE, type ChildRecord } from "./index";

const child = (over: Partial<ChildRecord> & { id: string }): ChildRecord => ({
  name: "آوا کاظمی",
  group: "age4",
  groupLabel: "چهارساله",
  transport: true,
  parent: "مریم کاظمی",
  mobile: "09120000071",
  allergies: "بادام‌زمینی",
  pickups: "مادربزرگ",
  today: null,
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <ChildrenPage />
    </ToastProvider>,
  );

afterEach(() => {
  vi.useRealTimers();
});

describe("kindergarten children", () => {
  it("carries a definition that passes its check", () => {
    expect(MAHD_LINE.ok).toBe(true);
  });

  it.each<[string, ChildRecord["today"], string, boolean]>([
    ["no report", null, "—", true],
    ["an absent child", { present: false, meal: "full", napMin: 60, mood: "happy" }, "غایب", true],
    ["a sent report", { present: true, meal: "partial", napMin: 90, mood: "calm", sent: true }, "کمی خورد، خواب ۹۰ دقیقه، آرام", false],
  ])("shows %s in the list", async (_, today, text, editable) => {
    stubApi("get", "/mahd/children", [child({ id: "c1", today })]);
    page();
    const row = await screen.findByTestId("child-c1");
    expect(within(row).getByText(text)).toBeInTheDocument();
    expect(within(row).getByText("چهارساله، سرویس")).toBeInTheDocument();
    expect(within(row).getByText("حساسیت: بادام‌زمینی")).toBeInTheDocument();
    expect(within(row).getByText("تحویل: مادربزرگ")).toBeInTheDocument();
    expect(within(row).queryByText("ارسال شد") === null).toBe(editable);
    expect(within(row).queryByRole("button", { name: "گزارش آوا کاظمی" }) !== null).toBe(editable);
  });

  it("opens a new report on its defaults and stores a nap typed in Persian digits, also for an absent child", async () => {
    stubApi("get", "/mahd/children", [child({ id: "c1" })]);
    const put = stubApi("put", "/mahd/children/c1/report", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "گزارش آوا کاظمی" }));
    const dialog = await screen.findByRole("dialog", { name: "گزارش امروز — آوا کاظمی" });
    expect(within(dialog).getByLabelText("حاضر")).toBeChecked();
    expect(within(dialog).getByLabelText("خواب (دقیقه)")).toHaveValue("60");
    expect(within(dialog).getByLabelText("غذا")).toHaveValue("full");
    expect(within(dialog).getByLabelText("روحیه")).toHaveValue("happy");

    const nap = within(dialog).getByLabelText("خواب (دقیقه)");
    await user.clear(nap);
    await user.type(nap, "۴۵ دقیقه");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(nap);
    await user.type(nap, "۴۵");
    await user.click(within(dialog).getByLabelText("حاضر"));
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("گزارش ذخیره شد");
    expect(put[0].body).toEqual({ present: false, meal: "full", napMin: 45, mood: "happy" });
  });

  it("registers a child, leaving out empty allergies and pickups", async () => {
    stubApi("get", "/mahd/children", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مریم کاظمی", mobile: null }], total: 1 });
    const posted = stubApi("post", "/mahd/children", undefined);
    const { user } = page();
    await screen.findByText("کودکی ثبت نشده");
    await user.click(screen.getByRole("button", { name: "کودک" }));
    const dialog = await screen.findByRole("dialog", { name: "ثبت کودک" });
    await user.click(within(dialog).getByLabelText("ولی"));
    await user.click(await screen.findByRole("option", { name: /مریم کاظمی/ }));
    await user.type(within(dialog).getByLabelText("نام کودک"), "آ");
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام کودک"), "وا ");
    await user.click(within(dialog).getByLabelText("سرویس رفت و آمد"));
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("کودک ثبت شد");
    expect(posted[0].body).toEqual({ parentId: "p1", name: "آوا", group: "age3", transport: true });
  });

  it.each<[string, { reports: number; sent: number }, string]>([
    ["reports waiting", { reports: 3, sent: 3 }, "۳ گزارش برای والدین ارسال شد"],
    ["nothing waiting", { reports: 0, sent: 0 }, "گزارش ارسال‌نشده‌ای نیست"],
  ])("sends the day's reports with %s", async (_, answer, notice) => {
    stubApi("get", "/mahd/children", [child({ id: "c1" })]);
    const sent = stubApi("post", "/mahd/reports/send", answer);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ارسال گزارش‌ها" }));
    await screen.findByText(notice);
    expect(sent).toHaveLength(1);
  });

  it.each<[number, string]>([
    [4, "شهریه ۴ خانواده صادر شد"],
    [0, "شهریه این ماه قبلاً صادر شده است"],
  ])("bills the current Jalali month (%i families)", async (families, notice) => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-06-05T08:00:00Z")); // 1404/03/15
    stubApi("get", "/mahd/children", [child({ id: "c1" })]);
    const billed = stubApi("post", "/mahd/bills", { families });
    const { user } = page();
    expect(await screen.findByText("گزارش روزانه به والدین و شهریه ماه ۳/۱۴۰۴")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "صدور شهریه ماه" }));
    await screen.findByText(notice);
    expect(billed[0].body).toEqual({ year: 1404, month: 3 });
  });
});
