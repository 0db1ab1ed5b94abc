import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { RiskPage, type CustomerRisk } from "./RiskPage";

const risk = (over: Partial<CustomerRisk> & { person: CustomerRisk["person"] }): CustomerRisk => ({
  level: "low",
  levelLabel: "کم",
  reasons: [],
  balance: "0",
  chequesInHand: "0",
  exposure: "0",
  ratio: null,
  limit: null,
  available: null,
  bounced: 0,
  overdueDays: 0,
  ...over,
});

const ROWS = [
  risk({
    person: { id: "p1", displayName: "ساختمانی آرمان", mobile: "09120000002" },
    level: "blocked",
    levelLabel: "مسدود",
    reasons: ["2 چک برگشتی", "45 روز معوق"],
    exposure: "16000000000",
    ratio: 106.7,
    limit: "15000000000",
    available: "-1000000000",
    bounced: 2,
    overdueDays: 45,
  }),
  risk({ person: { id: "p2", displayName: "حسین کاظمی", mobile: "" }, exposure: "300000000" }),
];

const SETTINGS = { risk: { blockBounced: 2, blockOverdueDays: 60, includeCheques: true }, cutFee: "150000", version: 7 };

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <RiskPage />
    </ToastProvider>,
    { tenant },
  );

describe("customers' credit risk", () => {
  it("shows limits, a negative remainder in red and customers without a limit", async () => {
    stubApi("get", "/ahan/risk", ROWS);
    page();
    const blocked = (await screen.findByText("ساختمانی آرمان")).closest("tr")!;
    expect(within(blocked).getByText("۲ چک برگشتی، ۴۵ روز معوق")).toHaveClass("text-red-700");
    expect(within(blocked).getByText("۱۰۶٫۷٪ سقف")).toBeInTheDocument();
    expect(within(blocked).getByText(/باقی/)).toHaveClass("text-red-700");
    expect(within(blocked).getByText(/باقی/).textContent).toContain("-۱٬۰۰۰٬۰۰۰٬۰۰۰");
    expect(within(blocked).getByText("۴۵ روز")).toBeInTheDocument();
    const free = screen.getByText("حسین کاظمی").closest("tr")!;
    expect(within(free).getByText("بدون سقف")).toBeInTheDocument();
    expect(within(free).queryByText(/٪ سقف/)).toBeNull();
    expect(within(free).getByText("—")).toBeInTheDocument();
  });

  it("offers the settings only with the settings right", async () => {
    stubApi("get", "/ahan/risk", []);
    page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    expect(await screen.findByText("مشتری با تعهد باز نیست")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "تنظیمات ریسک" })).not.toBeInTheDocument();
  });

  it.each([
    ["۵ چک", "مقدار نامعتبر را اصلاح کنید"],
    ["1.5", "مقدار نامعتبر را اصلاح کنید"],
    ["-4", "مقدار نامعتبر را اصلاح کنید"],
    ["0", "«مسدود با این تعداد چک برگشتی در ۱۲ ماه» دست‌کم ۱ است"],
    ["", "برای ذخیره، «مسدود با این تعداد چک برگشتی در ۱۲ ماه» را پر کنید"],
  ])("a bounced-cheque count typed %j saves nothing: %s", async (typed, reason) => {
    stubApi("get", "/ahan/risk", ROWS);
    stubApi("get", "/ahan/settings", SETTINGS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات ریسک" }));
    const bounced = await screen.findByLabelText("مسدود با این تعداد چک برگشتی در ۱۲ ماه");
    await user.clear(bounced);
    if (typed) await user.type(bounced, typed);
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    expect(screen.getByText(reason)).toBeInTheDocument();
    const put = stubApi("put", "/ahan/settings", undefined);
    await user.type(bounced, "{Enter}");
    expect(put).toHaveLength(0);
  });

  it("refuses overdue days typed as words and saves them once whole", async () => {
    stubApi("get", "/ahan/risk", ROWS);
    stubApi("get", "/ahan/settings", SETTINGS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات ریسک" }));
    const overdue = await screen.findByLabelText("مسدود با معوق بیش از (روز)");
    await user.clear(overdue);
    await user.type(overdue, "90 روز");
    expect(overdue).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(overdue);
    await user.type(overdue, "۹۰");
    const put = stubApi("put", "/ahan/settings", undefined);
    stubApi("get", "/ahan/risk", ROWS);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات ذخیره شد");
    expect(put[0].body).toEqual({ ...SETTINGS, risk: { ...SETTINGS.risk, blockOverdueDays: 90 } });
  });

  it("sends back the whole settings object with the edits, then refetches", async () => {
    stubApi("get", "/ahan/risk", ROWS);
    stubApi("get", "/ahan/settings", SETTINGS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات ریسک" }));
    const bounced = await screen.findByLabelText("مسدود با این تعداد چک برگشتی در ۱۲ ماه");
    await user.clear(bounced);
    await user.type(bounced, "1");
    await user.clear(screen.getByLabelText("مسدود با معوق بیش از (روز)"));
    await user.type(screen.getByLabelText("مسدود با معوق بیش از (روز)"), "۳");
    await user.click(screen.getByLabelText("چک‌های وصول‌نشده جزو تعهد مشتری حساب شود"));
    await user.clear(screen.getByLabelText("اجرت هر برش"));

    stubError("put", "/ahan/settings", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByLabelText("مسدود با معوق بیش از (روز)")).toHaveValue("۳");

    const put = stubApi("put", "/ahan/settings", undefined);
    const again = stubApi("get", "/ahan/risk", ROWS);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات ذخیره شد");
    expect(put[0].body).toEqual({ risk: { blockBounced: 1, blockOverdueDays: 3, includeCheques: false }, cutFee: "0", version: 7 });
    await waitFor(() => expect(again.length).toBeGreaterThan(0));
  });
});
