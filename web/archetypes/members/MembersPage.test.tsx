import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, wholeText } from "@/test";
import { MembersPage } from "./MembersPage";
import type { MemberPlan, Membership } from "./MembersPage";

afterEach(() => vi.restoreAllMocks());

const PLANS: MemberPlan[] = [
  { id: "pl-full", name: "یوگا", price: "3000000", days: 30, sessions: 12, capacity: 20, enrolled: 20, schedule: "" },
  { id: "pl-gym", name: "بدنسازی", price: "2500000", days: 30, sessions: null, capacity: null, enrolled: 4, schedule: "شنبه تا چهارشنبه" },
];
const ACTIVE: Membership = {
  id: "m1",
  number: "101",
  person: { displayName: "سارا احمدی" },
  plan: "بدنسازی",
  startsAt: "2024-03-20",
  endsAt: "2024-04-19",
  daysLeft: -3,
  sessionsLeft: 5,
  state: "active",
};

function stubPage(members: Membership[] = [ACTIVE]) {
  stubApi("get", "/x/members/plans", PLANS);
  const lists = stubApi("get", "/x/members", members);
  stubApi("get", "/x/members/attendance", []);
  stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "سارا احمدی" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { lists };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <MembersPage />
    </ToastProvider>,
  );

describe("selling a membership", () => {
  it("lists a full plan disabled with its places, chooses the first open plan, and settles with the key", async () => {
    stubPage();
    const sales = stubApi("post", "/x/members", { number: "102" });
    const { user } = renderPage();
    const full = await screen.findByRole("option", { name: "یوگا (۲۰/۲۰)" });
    expect(full).toBeDisabled();
    expect(screen.getByLabelText("پلن")).toHaveValue("pl-gym");
    expect(screen.getByTestId("plan-summary").textContent).toContain("، ۳۰ روز، شنبه تا چهارشنبه");
    await user.click(screen.getByLabelText("عضو"));
    await user.click(await screen.findByRole("option", { name: /سارا احمدی/ }));
    await user.click(screen.getByRole("button", { name: "ثبت و تسویه" }));
    expect(await screen.findByText("عضویت بدنسازی")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("عضویت ۱۰۲ ثبت شد");
    expect(sales[0].body).toMatchObject({
      personId: "p-1",
      planId: "pl-gym",
      payments: [{ method: "cash", amount: "2500000" }],
      opId: expect.any(String),
    });
  });

  it("shows a plan price the service sends unreadable as an error and does not sell the plan at 0", async () => {
    stubPage();
    stubApi("get", "/x/members/plans", [{ ...PLANS[1], price: "2.500.000" }]);
    const { user } = renderPage();
    expect(await screen.findByRole("alert")).toHaveTextContent("قیمت پلن بدنسازی از سرویس خوانا نیست");
    await user.click(screen.getByLabelText("عضو"));
    await user.click(await screen.findByRole("option", { name: /سارا احمدی/ }));
    expect(screen.getByRole("button", { name: "ثبت و تسویه" })).toBeDisabled();
  });

  it("sends the instalment plan chosen for the unpaid rest", async () => {
    stubPage();
    const sales = stubApi("post", "/x/members", { number: "103" });
    const { user } = renderPage();
    await user.click(await screen.findByLabelText("عضو"));
    await user.click(await screen.findByRole("option", { name: /سارا احمدی/ }));
    await user.click(screen.getByRole("button", { name: "ثبت و تسویه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: "همه نسیه" }));
    await user.click(screen.getByLabelText("تقسیط مانده نسیه"));
    await user.type(screen.getByLabelText("سررسید اولین قسط"), "14040201");
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("عضویت ۱۰۳ ثبت شد");
    expect(sales[0].body).toMatchObject({ payments: [], installments: { count: 3, firstDueDate: "2025-04-21" } });
  });
});

describe("memberships", () => {
  it("asks active ones by default and همه without state, and floors days at 0", async () => {
    const { lists } = stubPage();
    const { user } = renderPage();
    const row = (await screen.findByText("سارا احمدی", { selector: "td" })).closest("tr")!;
    expect(row.textContent).toContain("۰ روز، ۵ جلسه");
    expect(lists[0].url.searchParams.get("state")).toBe("active");
    await user.selectOptions(screen.getByLabelText("وضعیت عضویت"), "all");
    await waitFor(() => expect(lists).toHaveLength(2));
    expect(lists[1].url.searchParams.has("state")).toBe(false);
  });

  it.each<[string | null, number | null]>([
    ["0", null],
    ["-2", null],
    ["abc", null],
    [null, null],
    ["۵", 5],
  ])("freeze answered %o posts %o days", async (answer, days) => {
    stubPage();
    const freezes = stubApi("post", "/x/members/:id/freeze");
    vi.spyOn(window, "prompt").mockReturnValue(answer);
    vi.spyOn(window, "alert").mockImplementation(() => undefined);
    const { user } = renderPage();
    const row = (await screen.findByText("سارا احمدی", { selector: "td" })).closest("tr")!;
    await user.click(within(row).getByRole("button", { name: "تعلیق" }));
    if (days === null) {
      expect(freezes).toHaveLength(0);
    } else {
      await waitFor(() => expect(freezes[0]?.body).toEqual({ days }));
    }
  });
});

describe("arrivals and plans", () => {
  it("greets with what is left, clears the box, and shows a refusal", async () => {
    stubPage();
    stubApi("post", "/x/members/check-in", { name: "سارا", sessionsLeft: null, daysLeft: null });
    const { user } = renderPage();
    const box = screen.getByLabelText("کد عضو یا موبایل");
    await user.type(box, "0912{Enter}");
    expect((await screen.findByTestId("welcome")).textContent).toBe("خوش آمدید سارا ");
    expect(box).toHaveValue("");
    stubError("post", "/x/members/check-in", 422, { message: "عضویت منقضی شده است" });
    await user.type(box, "77{Enter}");
    await screen.findByText("عضویت منقضی شده است");
    expect(screen.queryByTestId("welcome")).not.toBeInTheDocument();
  });

  it("saves a plan only with a length or sessions, empty numbers as null", async () => {
    stubPage();
    stubApi("get", "/items", { items: [{ id: "i-7", name: "شهریه بدنسازی", salePrice: "2500000" }], total: 1 });
    const posts = stubApi("post", "/x/members/plans");
    const { user } = renderPage();
    await user.type(screen.getByLabelText("نام پلن"), "شنا");
    await user.click(screen.getByLabelText("خدمت پلن"));
    await user.click(await screen.findByRole("option", { name: /شهریه بدنسازی/ }));
    await user.clear(screen.getByLabelText("مدت پلن"));
    const save = screen.getByRole("button", { name: "ذخیره پلن" });
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("جلسات پلن"), "۱۲");
    await user.click(save);
    await screen.findByText("پلن ذخیره شد");
    expect(posts[0].body).toEqual({ name: "شنا", itemId: "i-7", days: null, sessions: 12, capacity: null, schedule: "" });
  });
});

describe("the online enrolment link", () => {
  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://gym.example", "https://gym.example/enroll?t=tenant-1"],
    ["no address where none is set", undefined, "نشانی عمومی صفحه‌ها تنظیم نشده است"],
  ])("in the program's window gives %s", async (_, base, link) => {
    inProgramWindow(base);
    stubPage();
    renderPage();
    expect(await screen.findByText(wholeText(`لینک ثبت‌نام آنلاین: ${link}`))).toBeInTheDocument();
    expect(document.body.textContent).not.toContain(window.location.origin);
  });
});
