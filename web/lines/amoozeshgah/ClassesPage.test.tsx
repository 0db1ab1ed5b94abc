import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { ClassesPage, attendanceTone, type InstituteClass, type RosterRow } from "./ClassesPage";

const klass = (id: string, extra: Partial<InstituteClass> = {}): InstituteClass => ({
  id,
  name: "کلاس " + id,
  enrolled: 8,
  capacity: 12,
  schedule: "شنبه و دوشنبه ۱۷",
  held: 4,
  sessions: 16,
  tuition: "12000000",
  teacher: { id: "t1", name: "مریم نادری", feeMode: "session", fee: "1500000", feeBp: 0 },
  fees: "6000000",
  ...extra,
});

const row = (id: string, extra: Partial<RosterRow> = {}): RosterRow => ({
  membershipId: id,
  name: "هنرجو " + id,
  mobile: "09120000000",
  attended: 3,
  held: 4,
  pct: 75,
  sessionsLeft: 12,
  certificate: null,
  eligible: false,
  ...extra,
});

function stubPage(classes = [klass("1"), klass("2", { capacity: null, sessions: null, teacher: null })]) {
  stubApi("get", "/amoozeshgah/classes", classes);
  stubApi("get", "/persons", { items: [{ id: "t2", displayName: "رضا کاظمی", mobile: null }], total: 1 });
}

const renderPage = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <ClassesPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

const card = (name: string) => screen.getByRole("heading", { name }).closest("section") as HTMLElement;

describe("the class cards", () => {
  it("shows enrolment with and without a capacity and a missing teacher", async () => {
    stubPage();
    renderPage();
    await screen.findByRole("heading", { name: "کلاس 1" });
    expect(within(card("کلاس 1")).getByText("۸ از ۱۲ هنرجو")).toBeInTheDocument();
    expect(within(card("کلاس 2")).getByText("۸ هنرجو")).toBeInTheDocument();
    expect(within(card("کلاس 2")).getByText("تعیین نشده")).toBeInTheDocument();
  });

  it("shows the list failure with a retry", async () => {
    stubError("get", "/amoozeshgah/classes", 500, { message: "خطا" });
    renderPage();
    expect(await screen.findByRole("button", { name: /تلاش/ })).toBeInTheDocument();
  });

  it.each([
    [75, "green"],
    [74, "amber"],
    [50, "amber"],
    [49, "red"],
  ])("an attendance of %i %% is %s", (pct, tone) => {
    expect(attendanceTone(pct)).toBe(tone);
  });
});

describe("the teacher", () => {
  it.each([
    ["۳۷٫۵", 3750],
    ["40", 4000],
    ["۱۲٫۵", 1250],
  ])("percent mode with %j sends %i basis points and no fixed fee", async (typed, feeBp) => {
    stubPage();
    const saved = stubApi("put", "/amoozeshgah/classes/1/teacher", undefined);
    const { user } = renderPage();
    await screen.findByRole("heading", { name: "کلاس 1" });
    await user.click(within(card("کلاس 1")).getByRole("button", { name: "مدرس" }));
    await user.selectOptions(await screen.findByLabelText("نوع حق‌التدریس"), "percent");
    const percent = screen.getByLabelText("درصد از شهریه");
    expect(percent).toHaveValue("40");
    await user.clear(percent);
    await user.type(percent, typed);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("مدرس ذخیره شد");
    expect(saved[0].body).toEqual({ teacherId: "t1", feeMode: "percent", fee: "0", feeBp });
  });

  it("refuses letters in the percentage", async () => {
    stubPage();
    const saved = stubApi("put", "/amoozeshgah/classes/1/teacher", undefined);
    const { user } = renderPage();
    await screen.findByRole("heading", { name: "کلاس 1" });
    await user.click(within(card("کلاس 1")).getByRole("button", { name: "مدرس" }));
    await user.selectOptions(await screen.findByLabelText("نوع حق‌التدریس"), "percent");
    await user.clear(screen.getByLabelText("درصد از شهریه"));
    await user.type(screen.getByLabelText("درصد از شهریه"), "abc");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    expect(saved).toHaveLength(0);
  });

  it("fixed mode sends the amount and feeBp 0; a teacher is needed", async () => {
    stubPage();
    const saved = stubApi("put", "/amoozeshgah/classes/2/teacher", undefined);
    const { user } = renderPage();
    await screen.findByRole("heading", { name: "کلاس 2" });
    await user.click(within(card("کلاس 2")).getByRole("button", { name: "مدرس" }));
    expect(await screen.findByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.click(screen.getByLabelText("مدرس"));
    await user.click(await screen.findByRole("option", { name: /رضا کاظمی/ }));
    await user.type(screen.getByLabelText("مبلغ هر جلسه"), "2000000");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("مدرس ذخیره شد");
    expect(saved[0].body).toEqual({ teacherId: "t2", feeMode: "session", fee: "2000000", feeBp: 0 });
  });
});

describe("meetings and certificates", () => {
  const ROSTER = [
    row("m1", { pct: 80 }),
    row("m2", { pct: 40, sessionsLeft: null, certificate: { number: "C-7", issuedAt: "2025-03-21T08:30:00Z" } }),
    row("m3", { pct: 60, eligible: true }),
  ];

  async function openRoster(name = "کلاس 1") {
    const view = renderPage();
    await screen.findByRole("heading", { name });
    await view.user.click(within(card(name)).getByRole("button", { name: "جلسه و هنرجویان" }));
    await screen.findByText("هنرجو m1");
    return view;
  }

  it("records today's meeting with the ticked students and clears the ticks and topic", async () => {
    stubPage();
    stubApi("get", "/amoozeshgah/classes/1/roster", ROSTER);
    const sent = stubApi("post", "/amoozeshgah/classes/1/sessions", { present: 1, absent: 2 });
    const { user } = await openRoster();
    expect(screen.getByText("C-7")).toBeInTheDocument();
    expect(screen.getByText(/۱ فروردین ۱۴۰۴/)).toBeInTheDocument();
    await user.click(screen.getByLabelText("حاضر هنرجو m3"));
    await user.type(screen.getByLabelText("موضوع جلسه"), "  فصل دوم ");
    await user.click(screen.getByRole("button", { name: "ثبت جلسه امروز" }));
    await screen.findByText("جلسه ثبت شد — حاضر ۱، غایب ۲");
    expect(sent[0].body).toEqual({ present: ["m3"], topic: "فصل دوم" });
    expect(screen.getByLabelText("حاضر هنرجو m3")).not.toBeChecked();
    expect(screen.getByLabelText("موضوع جلسه")).toHaveValue("");
  });

  it("Enter in the topic records the meeting and the roster stays open", async () => {
    stubPage();
    stubApi("get", "/amoozeshgah/classes/1/roster", ROSTER);
    const sent = stubApi("post", "/amoozeshgah/classes/1/sessions", { present: 0, absent: 3 });
    const { user } = await openRoster();
    await user.type(screen.getByLabelText("موضوع جلسه"), "مرور{Enter}");
    await screen.findByText("جلسه ثبت شد — حاضر ۰، غایب ۳");
    expect(sent).toHaveLength(1);
    expect(sent[0].body).toEqual({ present: [], topic: "مرور" });
    expect(screen.getByRole("button", { name: "ثبت جلسه امروز" })).toBeInTheDocument();
  });

  it("sends nobody present and no topic when nothing is ticked; a failure keeps the ticks", async () => {
    stubPage();
    stubApi("get", "/amoozeshgah/classes/1/roster", ROSTER);
    const sent = stubApi("post", "/amoozeshgah/classes/1/sessions", { present: 0, absent: 3 }, { once: true });
    const { user } = await openRoster();
    await user.click(screen.getByRole("button", { name: "ثبت جلسه امروز" }));
    await screen.findByText("جلسه ثبت شد — حاضر ۰، غایب ۳");
    expect(sent[0].body).toEqual({ present: [] });

    stubError("post", "/amoozeshgah/classes/1/sessions", 409, { message: "جلسه امروز ثبت شده" });
    await user.click(screen.getByLabelText("حاضر هنرجو m1"));
    await user.click(screen.getByRole("button", { name: "ثبت جلسه امروز" }));
    await screen.findByText("جلسه امروز ثبت شده");
    expect(screen.getByLabelText("حاضر هنرجو m1")).toBeChecked();
  });

  it("issues a certificate only to an eligible student", async () => {
    stubPage();
    stubApi("get", "/amoozeshgah/classes/1/roster", ROSTER);
    const issued = stubApi("post", "/amoozeshgah/memberships/m3/certificate", { number: "C-8" });
    const { user } = await openRoster();
    const buttons = screen.getAllByRole("button", { name: "صدور گواهی" });
    expect(buttons.map((b) => (b as HTMLButtonElement).disabled)).toEqual([true, false]);
    await user.click(buttons[1]);
    await screen.findByText("گواهی C-8 صادر شد");
    expect(issued[0].body).toEqual({});
  });

  it("without a teacher no meeting can be recorded", async () => {
    stubPage();
    stubApi("get", "/amoozeshgah/classes/2/roster", ROSTER);
    await openRoster("کلاس 2");
    expect(screen.getByText("ابتدا مدرس کلاس را تعیین کنید.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت جلسه امروز" })).toBeDisabled();
  });
});
