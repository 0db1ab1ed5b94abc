import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { DeskPage, type Locker, type TrainingProgram } from "./DeskPage";

const LOCKERS: Locker[] = [
  { number: 1, member: "سارا احمدی", since: "2025-03-21T06:15:00Z" },
  { number: 2, member: null, since: null },
];
const PROGRAM: TrainingProgram = {
  id: "g1",
  member: "سارا احمدی",
  title: "حجم",
  coach: "علی مربی",
  createdAt: "2025-03-21T08:00:00Z",
  days: [
    { title: "سینه", exercises: [{ name: "پرس سینه", sets: 4, reps: "8-10" }] },
    { title: "پا", exercises: [{ name: "اسکات", sets: 5, reps: "5" }] },
  ],
};

function stubPage({ lockers = LOCKERS, programs = [PROGRAM] }: { lockers?: Locker[]; programs?: TrainingProgram[] } = {}) {
  stubApi("get", "/bashgah/lockers", lockers);
  stubApi("get", "/bashgah/programs", programs);
  stubApi("get", "/persons", {
    items: [
      { id: "p1", displayName: "سارا احمدی", mobile: null },
      { id: "p2", displayName: "علی مربی", mobile: null },
    ],
    total: 2,
  });
}

const renderPage = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <DeskPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

describe("check-in", () => {
  it.each([
    [{ name: "سارا احمدی", sessionsLeft: 7, locker: 12 }, ["۷ جلسه باقی‌مانده", "۱۲"], ["روز اعتبار", "کمد آزاد نیست"]],
    [{ name: "سارا احمدی", daysLeft: 20, locker: null, lockerFull: true }, ["۲۰ روز اعتبار", "کمد آزاد نیست"], ["جلسه باقی‌مانده"]],
  ])("sends the folded key and shows %j", async (answer, shown, hidden) => {
    stubPage();
    const sent = stubApi("post", "/bashgah/enter", answer);
    const { user } = renderPage();
    const box = screen.getByLabelText("کد عضو، موبایل یا QR");
    expect(box).toHaveFocus();
    await user.type(box, "۰۹۱۲۱۲۳۴۵۶۷{Enter}");
    const status = await screen.findByRole("status");
    expect(sent[0].body).toEqual({ key: "09121234567", locker: true });
    for (const text of shown) expect(within(status).getByText(new RegExp(text))).toBeInTheDocument();
    for (const text of hidden) expect(within(status).queryByText(new RegExp(text))).not.toBeInTheDocument();
    expect(box).toHaveValue("");
  });

  it("a refusal clears the last result and shows the error", async () => {
    stubPage();
    stubApi("post", "/bashgah/enter", { name: "سارا احمدی", sessionsLeft: 1, locker: 3 }, { once: true });
    const { user } = renderPage();
    const box = screen.getByLabelText("کد عضو، موبایل یا QR");
    await user.type(box, "1001{Enter}");
    await screen.findByRole("status");
    stubError("post", "/bashgah/enter", 409, { message: "جلسه‌ای باقی نمانده" });
    await user.type(box, "1001");
    await user.click(screen.getByRole("button", { name: "ورود" }));
    await screen.findByText("جلسه‌ای باقی نمانده");
    expect(screen.queryByRole("status")).not.toBeInTheDocument();
    // The refused code stays in the box to be corrected.
    await waitFor(() => expect(box).toHaveValue("1001"));
  });

  it("sends nothing for a blank code", async () => {
    stubPage();
    const sent = stubApi("post", "/bashgah/enter", {});
    const { user } = renderPage();
    await user.type(screen.getByLabelText("کد عضو، موبایل یا QR"), "   {Enter}");
    expect(screen.getByRole("button", { name: "ورود" })).toBeDisabled();
    expect(sent).toHaveLength(0);
  });
});

describe("lockers", () => {
  it("counts the board, frees an occupied locker and keeps free ones disabled", async () => {
    stubPage();
    const freed = stubApi("post", "/bashgah/lockers/1/release", undefined);
    const { user } = renderPage();
    await screen.findByText("کمدها (۱ اشغال از ۲)");
    const busy = screen.getByTitle(/^سارا احمدی — /);
    expect(busy).toHaveTextContent("سارا");
    expect(screen.getByTitle("آزاد")).toBeDisabled();
    await user.click(busy);
    await screen.findByText("کمد آزاد شد");
    expect(freed).toHaveLength(1);
  });

  it.each([
    [[], true],
    [LOCKERS, false],
  ])("with %j lockers the set-up is offered: %s", async (lockers, offered) => {
    stubPage({ lockers });
    const setUp = stubApi("post", "/bashgah/lockers/setup", { created: 30 });
    const { user } = renderPage();
    await screen.findByText(/^کمدها/);
    await waitFor(() => expect(screen.queryByText("در حال بارگذاری…")).not.toBeInTheDocument());
    if (!offered) {
      expect(screen.queryByRole("button", { name: "ایجاد ۳۰ کمد" })).not.toBeInTheDocument();
      return;
    }
    expect(screen.getByText("کمدی تعریف نشده")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ایجاد ۳۰ کمد" }));
    await screen.findByText("۳۰ کمد اضافه شد");
    expect(setUp[0].body).toEqual({ count: 30, section: "all" });
  });
});

describe("programmes", () => {
  it("lists and shows a programme by days", async () => {
    stubPage();
    const { user } = renderPage();
    await screen.findByText("حجم (۲ روز)");
    await user.click(screen.getByRole("button", { name: "نمایش و چاپ" }));
    expect(await screen.findByText("روز ۲: پا")).toBeInTheDocument();
    expect(screen.getByText("۴ ست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "چاپ" })).toBeInTheDocument();
  });

  it("saves a programme with an untitled day as entered and refuses letters in sets", async () => {
    stubPage({ programs: [] });
    const saved = stubApi("post", "/bashgah/programs", undefined);
    const { user } = renderPage();
    await screen.findByText("برنامه‌ای ثبت نشده");
    await user.click(screen.getAllByRole("button", { name: "برنامه تمرینی" })[0]); // the header's: the empty list offers the same
    await user.click(await screen.findByLabelText("عضو"));
    await user.click(await screen.findByRole("option", { name: /سارا احمدی/ }));
    await user.click(screen.getByLabelText("مربی"));
    await user.click(await screen.findByRole("option", { name: /علی مربی/ }));
    await user.type(screen.getByLabelText("عنوان"), " قدرت ");
    await user.type(screen.getByLabelText("حرکت"), "ددلیفت");
    await user.click(screen.getByRole("button", { name: "حرکت" }));
    const sets = screen.getAllByLabelText("ست");
    await user.clear(sets[1]);
    await user.type(sets[1], "abc");
    const save = screen.getByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.clear(sets[1]);
    await user.type(sets[1], "۵");
    await user.click(save);
    await screen.findByText("برنامه ثبت شد");
    expect(saved[0].body).toEqual({
      personId: "p1",
      coachId: "p2",
      title: "قدرت",
      days: [
        {
          title: "",
          exercises: [
            { name: "ددلیفت", sets: 3, reps: "12" },
            { name: "", sets: 5, reps: "12" },
          ],
        },
      ],
    });
  });
});
