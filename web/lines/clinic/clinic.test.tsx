import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { CLINIC_LINE, ChartPage, SharesPage, sharePercentText, type PractitionerShare } from ".";

const PATIENTS = { items: [{ id: "p1", displayName: "رضا کریمی", mobile: "09120000103" }], total: 1 };

function withPermissions(permissions: string[]) {
  const base = testTenantContext();
  return testTenantContext({ me: { ...base.me, permissions } });
}

const page = (ui: React.ReactElement, permissions?: string[]) =>
  renderWithProviders(<ToastProvider>{ui}</ToastProvider>, permissions ? { tenant: withPermissions(permissions) } : {});

async function choosePatient(user: ReturnType<typeof page>["user"]) {
  stubApi("get", "/persons", PATIENTS);
  await user.click(screen.getByLabelText("بیمار"));
  await user.click(await screen.findByRole("option", { name: /رضا کریمی/ }));
}

describe("the clinic line", () => {
  it("has a valid configuration and demo data", () => expect(CLINIC_LINE.ok).toBe(true));

  it.each([
    [6000, "۶۰٪"],
    [4550, "۴۵٫۵٪"],
    [0, "۰٪"],
  ])("shows a share of %i basis points as %s", (bp, text) => expect(sharePercentText(bp)).toBe(text));
});

describe("the clinical record", () => {
  it("shows the lock for a user outside the care team, asking once and offering no form", async () => {
    const asked = stubError("get", "/clinic/patients/:id/notes", 403, { message: "دسترسی ندارید" });
    const { user } = page(<ChartPage />);
    expect(screen.getByText("بیمار را انتخاب کنید")).toBeInTheDocument();
    await choosePatient(user);
    expect(await screen.findByText("شما عضو کادر درمان نیستید و به پرونده بالینی دسترسی ندارید.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ثبت یادداشت" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "تلاش دوباره" })).not.toBeInTheDocument();
    expect(asked).toHaveLength(1);
  });

  it("shows another failure with a retry", async () => {
    stubError("get", "/clinic/patients/:id/notes", 500, { message: "خطای سرور" });
    const { user } = page(<ChartPage />);
    await choosePatient(user);
    expect(await screen.findByRole("alert")).toHaveTextContent("خطای سرور");
    stubApi("get", "/clinic/patients/:id/notes", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("یادداشتی ثبت نشده")).toBeInTheDocument();
    expect(screen.getByText("سابقه (۰)")).toBeInTheDocument();
  });

  it("sends only the sections typed into, an emptied one as empty text, and shows the history without empty sections", async () => {
    const notes = [
      {
        id: "n1",
        createdAt: "2024-03-20T08:30:00Z",
        author: "دکتر حسینی",
        note: { complaint: "سرفه", history: "", diagnosis: "سرماخوردگی" },
      },
    ];
    const loads = stubApi("get", "/clinic/patients/:id/notes", notes);
    const posted = stubApi("post", "/clinic/patients/:id/notes");
    const { user } = page(<ChartPage />);
    await choosePatient(user);
    const history = (await screen.findByText("سابقه (۱)")).closest("section, div")!.parentElement!;
    expect(history).toHaveTextContent(/۱۴۰۳\/۰۱\/۰۱ [۰-۹]{2}:[۰-۹]{2} — دکتر حسینی/);
    expect(history).toHaveTextContent("شکایت اصلی: سرفه");
    expect(history).toHaveTextContent("تشخیص: سرماخوردگی");
    expect(history).not.toHaveTextContent("سابقه:");

    const save = screen.getByRole("button", { name: "ثبت یادداشت" });
    await user.type(screen.getByLabelText("معاینه"), "   ");
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("نسخه"), "x");
    await user.clear(screen.getByLabelText("نسخه"));
    await user.type(screen.getByLabelText("تشخیص"), "آنفلوآنزا");
    await user.click(save);
    await screen.findByText("یادداشت ویزیت ثبت شد");
    expect(posted[0].body).toEqual({ note: { exam: "   ", prescription: "", diagnosis: "آنفلوآنزا" } });
    expect(posted[0].url.pathname).toMatch(/\/clinic\/patients\/p1\/notes$/);
    expect(screen.getByLabelText("تشخیص")).toHaveValue("");
    await waitFor(() => expect(loads).toHaveLength(2));
  });

  it("keeps the note when it cannot be stored", async () => {
    stubApi("get", "/clinic/patients/:id/notes", []);
    stubError("post", "/clinic/patients/:id/notes", 500, { message: "ذخیره نشد" });
    const { user } = page(<ChartPage />);
    await choosePatient(user);
    await user.type(await screen.findByLabelText("شکایت اصلی"), "درد");
    await user.click(screen.getByRole("button", { name: "ثبت یادداشت" }));
    expect(await screen.findByText("ذخیره نشد")).toBeInTheDocument();
    expect(screen.getByLabelText("شکایت اصلی")).toHaveValue("درد");
  });
});

describe("the care team", () => {
  it("is offered only with the settings permission", () => {
    page(<ChartPage />, ["persons.read"]);
    expect(screen.queryByRole("button", { name: "کادر درمان" })).not.toBeInTheDocument();
  });

  it("retries a failed staff list and replaces the team with the ticked users", async () => {
    stubError("get", "/clinic/staff", 500, { message: "خطای کاربران" });
    const put = stubApi("put", "/clinic/staff");
    const { user } = page(<ChartPage />);
    await user.click(screen.getByRole("button", { name: "کادر درمان" }));
    const dialog = await screen.findByRole("dialog", { name: "کادر درمان (دسترسی به پرونده بالینی)" });
    expect(await within(dialog).findByRole("alert")).toHaveTextContent("خطای کاربران");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    stubApi("get", "/clinic/staff", [
      { userId: "u1", name: "دکتر حسینی", clinical: true },
      { userId: "u2", name: "منشی", clinical: true },
      { userId: "u3", name: "پرستار", clinical: false },
    ]);
    await user.click(within(dialog).getByRole("button", { name: "تلاش دوباره" }));
    await user.click(await within(dialog).findByLabelText("منشی"));
    await user.click(within(dialog).getByLabelText("پرستار"));
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("کادر درمان ذخیره شد");
    expect(put[0].body).toEqual({ userIds: ["u1", "u3"] });
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });
});

describe("the practitioners' shares", () => {
  const SHARES: PractitionerShare[] = [
    { resourceId: "r1", name: "دکتر حسینی", shareBp: 6000, count: 2, gross: "4300000", share: "2580000", paid: "1000000" },
    { resourceId: "r2", name: "دکتر رحیمی", shareBp: 4550, count: 3, gross: "0", share: "0", paid: "0" },
  ];

  function stubTreasury() {
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
  }

  it("settles part of a share with credit, keeping the key across a retry", async () => {
    stubApi("get", "/clinic/shares", SHARES);
    stubTreasury();
    const failed = stubError("post", "/clinic/shares/:id/settle", 500, { message: "خطای سرور" });
    const { user } = page(<SharesPage />);
    expect(await screen.findByText("۴۵٫۵٪")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "تسویه دکتر رحیمی" })).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "تسویه دکتر حسینی" }));
    const dialog = await screen.findByRole("dialog", { name: /پرداخت سهم دکتر حسینی/ });
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const amount = within(dialog).getByLabelText("مبلغ");
    await user.clear(amount);
    await user.type(amount, "1000000");
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    const posted = stubApi("post", "/clinic/shares/:id/settle", { count: 2 });
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سهم ۲ نوبت تسویه شد")).toBeInTheDocument();
    expect(posted[0].url.pathname).toMatch(/\/clinic\/shares\/r1\/settle$/);
    expect(posted[0].body).toMatchObject({
      payments: [{ method: "cash", amount: "1000000", cashBoxId: "box-1" }],
      opId: (failed[0].body as { opId: string }).opId,
    });
  });

  it("offers no settlement without the pay permission, and says when there are no practitioners", async () => {
    stubApi("get", "/clinic/shares", SHARES);
    const { unmount } = page(<SharesPage />, ["treasury.read"]);
    expect(await screen.findByText("دکتر حسینی")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /تسویه/ })).not.toBeInTheDocument();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("سهم پزشکان");
    unmount();
    stubApi("get", "/clinic/shares", []);
    page(<SharesPage />);
    expect(await screen.findByText("پزشکی تعریف نشده")).toBeInTheDocument();
  });
});
