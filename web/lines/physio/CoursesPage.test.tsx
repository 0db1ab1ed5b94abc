import { describe, expect, it } from "vitest";
import { render, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { ALL_MEMBERSHIPS_KEY } from "@/archetypes/members";
import { renderWithProviders, stubApi } from "@/test";
import { CoursesPage, PHYSIO_LINE, PainTrend, type RehabCourse } from ".";

const COURSE: RehabCourse = {
  id: "c1",
  number: 12,
  patient: "حسین رضایی",
  status: "active",
  package: { used: 3, total: 0 },
  diagnosis: "دیسک کمر",
  referrer: "دکتر محمدی",
  goals: "بازگشت به کار",
  sessions: [
    { id: "s1", at: "2024-03-20T08:00:00Z", modalities: ["TENS", "کیسه گرم/سرد"], pain: 8, rom: 40 },
    { id: "s2", at: "2024-03-22T08:00:00Z", modalities: [], pain: null, rom: null },
    { id: "s3", at: "2024-03-24T08:00:00Z", modalities: ["لیزر"], pain: 5, rom: 55 },
  ],
  progress: { painDropPct: 37.5, painFirst: 8, painLast: 5, romGain: 15 },
  exercises: [{ name: "پل باسن", sets: 3, reps: 12, perDay: 2 }],
};

const PERSONS = {
  items: [
    { id: "p1", displayName: "حسین رضایی", mobile: null },
    { id: "p2", displayName: "مریم کاظمی", mobile: null },
  ],
  total: 2,
};

const page = () => renderWithProviders(<ToastProvider><CoursesPage /></ToastProvider>);

async function pick(user: ReturnType<typeof page>["user"], label: string, name: string, scope: HTMLElement = document.body) {
  await user.click(within(scope).getByLabelText(label));
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
}

describe("the physiotherapy line", () => {
  it("has a valid configuration and demo data", () => expect(PHYSIO_LINE.ok).toBe(true));

  it.each([
    [[8], null],
    [[8, 4], [[0, 8], [160, 24]]],
    [[10, 5, 0], [[0, 0], [80, 20], [160, 40]]],
  ])("draws the pain scores %j", (scores, points) => {
    const { container } = render(<PainTrend scores={scores} />);
    if (points === null) return expect(container).toBeEmptyDOMElement();
    const dots = [...container.querySelectorAll("circle")].map((c) => [Number(c.getAttribute("cx")), Number(c.getAttribute("cy"))]);
    expect(dots).toEqual(points);
    expect(screen.getByRole("img")).toHaveAccessibleName(`روند درد: ${scores.join("، ").replace(/\d/g, (d) => "۰۱۲۳۴۵۶۷۸۹"[+d])}`);
  });
});

describe("the course list", () => {
  it("shows a course with its package, progress and sessions, and filters by patient", async () => {
    const lists = stubApi("get", "/physio/courses", ({ url }) => (url.searchParams.get("personId") ? [] : [COURSE]));
    stubApi("get", "/persons", PERSONS);
    const { user } = page();
    const card = (await screen.findByText("۱۲ — حسین رضایی")).closest("section, div")!.parentElement!;
    expect(within(card).getByText("۳ از ∞ جلسه")).toBeInTheDocument();
    expect(within(card).getByText("در جریان")).toBeInTheDocument();
    expect(within(card).getByText(/ارجاع: دکتر محمدی/)).toBeInTheDocument();
    expect(within(card).getByText("کاهش درد ۳۷٫۵٪ (۸ ← ۵)")).toBeInTheDocument();
    expect(within(card).getByText("افزایش دامنه ۱۵°")).toBeInTheDocument();
    expect(within(card).getByRole("img", { name: "روند درد: ۸، ۵" })).toBeInTheDocument();
    const rows = within(card).getAllByRole("row").map((r) => r.textContent);
    expect(rows[1]).toBe("۱ فروردینTENS، کیسه گرم/سرد۸۴۰°");
    expect(rows[2]).toBe("۳ فروردین——");
    expect(lists[0].url.search).toBe("");
    await pick(user, "بیمار", "مریم کاظمی");
    expect(await screen.findByText("دوره درمانی نیست")).toBeInTheDocument();
    expect(lists.at(-1)!.url.searchParams.get("personId")).toBe("p2");
  });

  it("finishes a course and prints the home exercises", async () => {
    stubApi("get", "/physio/courses", [COURSE]);
    const finished = stubApi("post", "/physio/courses/:id/finish");
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تمرین خانگی" }));
    const dialog = await screen.findByRole("dialog", { name: "برنامه تمرین خانگی — حسین رضایی" });
    expect(within(dialog).getAllByRole("row")[1]).toHaveTextContent("پل باسن۳۱۲۲");
    await user.click(within(dialog).getAllByRole("button", { name: "بستن" })[0]);
    await user.click(screen.getByRole("button", { name: "پایان دوره" }));
    expect(await screen.findByText("دوره پایان یافت")).toBeInTheDocument();
    expect(finished[0].url.pathname).toMatch(/\/physio\/courses\/c1\/finish$/);
  });
});

describe("a new course", () => {
  it("sends the patient's package and the named exercises with their defaults", async () => {
    stubApi("get", "/physio/courses", []);
    stubApi("get", "/persons", PERSONS);
    stubApi("get", "/x/members", [
      { id: "m1", personId: "p1", state: "active", plan: "۱۰ جلسه", sessionsUsed: 2, sessionsTotal: 10 },
      { id: "m2", personId: "p2", state: "active", plan: "آزاد", sessionsUsed: 1, sessionsTotal: 0 },
    ]);
    const posted = stubApi("post", "/physio/courses");
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "دوره درمان" }));
    const dialog = await screen.findByRole("dialog", { name: "دوره درمان" });
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    await pick(user, "بیمار", "حسین رضایی", dialog);
    const pkg = within(dialog).getByLabelText("پکیج جلسات") as HTMLSelectElement;
    await user.selectOptions(pkg, await within(dialog).findByRole("option", { name: "۱۰ جلسه (۲/۱۰)" }));
    await pick(user, "بیمار", "مریم کاظمی", dialog);
    expect(pkg.value).toBe("");
    await user.selectOptions(pkg, await within(dialog).findByRole("option", { name: "آزاد (۱/∞)" }));
    await user.type(within(dialog).getByLabelText("تشخیص"), " x");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("تشخیص"), "y");
    for (let i = 0; i < 3; i++) await user.click(within(dialog).getByRole("button", { name: "تمرین" }));
    await user.type(within(dialog).getByLabelText("نام تمرین ۱"), " پل باسن ");
    await user.type(within(dialog).getByLabelText("نام تمرین ۲"), "ک");
    await user.type(within(dialog).getByLabelText("نام تمرین ۳"), "کشش");
    for (const label of ["ست ۳", "تکرار ۳", "روزانه ۳"]) await user.clear(within(dialog).getByLabelText(label));
    await user.type(within(dialog).getByLabelText("تکرار ۱"), "{Backspace}{Backspace}۱۵");
    await user.click(save);
    await screen.findByText("دوره درمان ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p2",
      membershipId: "m2",
      diagnosis: " xy",
      exercises: [
        { name: "پل باسن", sets: 3, reps: 15, perDay: 2 },
        { name: "کشش", sets: 1, reps: 10, perDay: 1 },
      ],
    });
  });
});

describe("recording a session", () => {
  async function openSession() {
    stubApi("get", "/physio/courses", [COURSE]);
    const posted = stubApi("post", "/physio/courses/:id/sessions");
    const rendered = page();
    await rendered.user.click(await screen.findByRole("button", { name: "ثبت جلسه" }));
    return { ...rendered, posted, dialog: await screen.findByRole("dialog", { name: "جلسه درمان — حسین رضایی" }) };
  }

  it("sends the modalities in tick order and the typed pain, refreshing the memberships", async () => {
    const { user, posted, dialog, queryClient } = await openSession();
    queryClient.setQueryData(ALL_MEMBERSHIPS_KEY, []);
    await user.click(within(dialog).getByLabelText("تمرین‌درمانی"));
    await user.click(within(dialog).getByLabelText("لیزر کم‌توان"));
    await user.click(within(dialog).getByLabelText("TENS (تحریک الکتریکی)"));
    await user.click(within(dialog).getByLabelText("لیزر کم‌توان"));
    await user.type(within(dialog).getByLabelText("شدت درد (۰ تا ۱۰)"), "۶٫۵");
    await user.click(within(dialog).getByRole("button", { name: "ثبت جلسه" }));
    await screen.findByText("جلسه ثبت شد");
    expect(posted[0].body).toEqual({ modalities: ["exercise", "tens"], pain: 6.5, rom: null });
    expect(queryClient.getQueryState(ALL_MEMBERSHIPS_KEY)?.isInvalidated).toBe(true);
  });

  it.each(["شدت درد (۰ تا ۱۰)", "دامنه حرکتی (درجه)"])("refuses letters in %s", async (label) => {
    const { user, posted, dialog } = await openSession();
    await user.type(within(dialog).getByLabelText(label), "زیاد");
    await user.click(within(dialog).getByRole("button", { name: "ثبت جلسه" }));
    expect(within(dialog).getByText("عدد نامعتبر: زیاد")).toBeInTheDocument();
    await waitFor(() => expect(posted).toHaveLength(0));
  });
});
