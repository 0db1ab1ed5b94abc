import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { jalaliToIso } from "@/frame/inputs";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { LessonsPage, RANANDEGI_DEMO, RANANDEGI_LINE, lessonCounts, type DrivingStudent } from ".";
import { validateDemoSeed } from "@/framework/edition";

const page = () => renderWithProviders(<ToastProvider><LessonsPage /></ToastProvider>);

const STUDENT = (over: Partial<DrivingStudent>): DrivingStudent => ({
  membershipId: "m1",
  name: "سارا کاظمی",
  mobile: "09120000033",
  done: 4,
  total: 10,
  booked: 1,
  noShow: 0,
  exams: [],
  nextExam: "park",
  nextLabel: "شهر بسته (پارک)",
  ready: true,
  ...over,
});

describe("the driving school line", () => {
  it("has a valid configuration and demo data", () => {
    expect(RANANDEGI_LINE.ok).toBe(true);
  });

  it("sells the demo course as a VAT-exempt service item the demo defines", () => {
    const seed = validateDemoSeed(RANANDEGI_DEMO);
    const course = seed.items.find((i) => i.key === RANANDEGI_DEMO.modules.driving.plan.item);
    expect(course).toMatchObject({ kind: "service", vatExempt: true });
    expect(RANANDEGI_DEMO.modules.driving.plan.sessions).toBe(10);
  });

  it.each([
    [{ done: 4, total: 10, booked: 1, noShow: 0 }, "۴ از ۱۰ انجام، ۱ رزرو"],
    [{ done: 3, total: null, booked: 2, noShow: 0 }, "۳ انجام، ۲ رزرو"],
    [{ done: 3, total: 0, booked: 0, noShow: 2 }, "۳ انجام، ۰ رزرو، ۲ غیبت"],
  ])("counts the lessons of %o", (s, text) => {
    expect(lessonCounts(s)).toBe(text);
  });
});

describe("the lessons page", () => {
  it("records a lesson's outcome against the chosen day", async () => {
    const lessons = stubApi("get", "/ranandegi/lessons", [
      { id: "l1", startsAt: "2026-12-16T06:30:00Z", endsAt: "2026-12-16T07:30:00Z", student: "سارا کاظمی", instructor: "حمید رستمی", carPlate: "22ب345-11", status: "booked" },
    ]);
    stubApi("get", "/ranandegi/students", []);
    const noShow = stubApi("post", "/ranandegi/lessons/l1/status", undefined);
    const { user } = page();
    expect(await screen.findByText("22ب345-11")).toBeInTheDocument();
    expect(lessons[0].url.searchParams.get("date")).toMatch(/T/);
    await user.click(screen.getByRole("button", { name: "غیبت" }));
    await waitFor(() => expect(noShow[0]?.body).toEqual({ to: "no-show" }));
    expect(await screen.findByText("هنرجوی فعالی نیست")).toBeInTheDocument();
  });

  it("shows a failed lesson list with a retry", async () => {
    stubError("get", "/ranandegi/lessons", 500, { message: "خطای سرور" });
    stubApi("get", "/ranandegi/students", []);
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("offers a test only when ready and none once every test is passed", async () => {
    stubApi("get", "/ranandegi/lessons", []);
    stubApi("get", "/ranandegi/students", [
      STUDENT({ membershipId: "m1", name: "سارا کاظمی", ready: false }),
      STUDENT({ membershipId: "m2", name: "امیر نجفی", nextExam: null, nextLabel: null }),
    ]);
    page();
    expect(await screen.findByText("شهر بسته (پارک) (آماده نیست)")).toBeInTheDocument();
    expect(screen.getByText("گواهینامه")).toBeInTheDocument();
    const buttons = screen.getAllByRole("button", { name: "ثبت آزمون" });
    expect(buttons).toHaveLength(1);
    expect(buttons[0]).toBeDisabled();
  });

  it("books a lesson at the local time of the chosen day and records a failed test", async () => {
    stubApi("get", "/ranandegi/lessons", []);
    stubApi("get", "/ranandegi/students", [STUDENT({ nextExam: "city", nextLabel: "شهری" })]);
    stubApi("get", "/ranandegi/instructors", [
      { id: "i1", name: "حمید رستمی", carModel: "پراید", carPlate: "22ب345-11" },
      { id: "i2", name: "مریم احمدی", carModel: "تیبا", carPlate: "34ج567-11" },
    ]);
    const booked = stubApi("post", "/ranandegi/lessons", undefined);
    const exam = stubApi("post", "/ranandegi/students/m1/exams", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "رزرو جلسه" }));
    let dialog = await screen.findByRole("dialog", { name: "رزرو جلسه — سارا کاظمی" });
    await within(dialog).findByRole("option", { name: "مریم احمدی — تیبا (34ج567-11)" });
    await user.selectOptions(within(dialog).getByLabelText("مربی و خودرو"), "i2");
    const day = within(dialog).getByLabelText("روز");
    await user.clear(day);
    await user.type(day, "۱۴۰۵/۰۹/۲۵");
    await user.selectOptions(within(dialog).getByLabelText("مدت (دقیقه)"), "90");
    await user.click(within(dialog).getByRole("button", { name: "رزرو" }));
    await screen.findByText("جلسه رزرو شد");
    const [y, m, d] = jalaliToIso("1405/09/25")!.split("-").map(Number);
    expect(booked[0].body).toEqual({ membershipId: "m1", instructorId: "i2", startsAt: new Date(y, m - 1, d, 10, 0).toISOString(), minutes: 90 });

    await user.click(screen.getByRole("button", { name: "ثبت آزمون" }));
    dialog = await screen.findByRole("dialog", { name: "آزمون شهری — سارا کاظمی" });
    await user.selectOptions(within(dialog).getByLabelText("نتیجه"), "fail");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("نتیجه آزمون ثبت شد");
    expect(exam[0].body).toMatchObject({ kind: "city", passed: false, date: expect.stringMatching(/T/) });
  });
});
