import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { SerialPage } from "./SerialPage";
import type { RepairTicket, SerialLookup } from "./model";

const FOUND: SerialLookup = {
  serialNo: "356938035643809",
  isImei: true,
  serials: [
    {
      id: "u1",
      item: { name: "گوشی A52" },
      status: "sold",
      warranty: { state: "active", until: "2025-09-22", provider: "آواژنگ", daysLeft: 45 },
      purchased: { kind: "stock", type: "purchase", number: "7", date: "2024-03-20", person: null },
      sold: { kind: "invoice", type: "sale", number: "1024", date: "2024-03-20", person: { displayName: "مریم رضایی" } },
    },
    {
      id: "u2",
      item: { name: "گوشی A52" },
      status: "lent",
      warranty: { state: "none", until: null, provider: null, daysLeft: null },
      purchased: null,
      sold: null,
    },
  ],
  tickets: [],
};
const UNKNOWN: SerialLookup = {
  serialNo: "SN-77",
  isImei: false,
  serials: [],
  tickets: [
    { number: "31", status: "delivered" },
    { number: "40", status: "on-hold" },
  ],
};
const TICKET: RepairTicket = {
  id: "t1",
  number: "40",
  serialNo: "SN-77",
  item: { name: "لپ‌تاپ" },
  person: { displayName: "علی کاظمی" },
  problem: "روشن نمی‌شود",
  status: "repairing",
  underWarranty: false,
  cost: "",
  estimate: "1500000",
  next: ["ready", "cancelled"],
};

function stubPage(tickets: RepairTicket[] = [TICKET]) {
  const lists = stubApi("get", "/x/serial/tickets", tickets);
  stubApi("get", "/x/serial/policies", [{ id: "w1", item: { name: "گوشی A52" }, months: 18, provider: "آواژنگ" }]);
  stubApi("get", "/x/serial/expiring", [{ serialNo: "SN-9", item: "تلویزیون", until: "۱۴۰۴/۰۵/۰۱", daysLeft: 12 }]);
  stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "علی کاظمی" }], total: 1 });
  stubApi("get", "/items", { items: [{ id: "i-1", name: "گوشی A52" }], total: 1 });
  return { lists };
}

function renderPage(permissions?: string[]) {
  return renderWithProviders(
    <ToastProvider>
      <SerialPage />
    </ToastProvider>,
    permissions ? { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مالک" } }) } : {},
  );
}

describe("serial lookup", () => {
  it("asks the trimmed, encoded serial and shows the units, their documents and warranty", async () => {
    stubPage();
    const lookups = stubApi("get", "/x/serial/lookup/:serial", FOUND);
    const { user } = renderPage();
    const look = screen.getByRole("button", { name: "استعلام" });
    expect(look).toBeDisabled();
    await user.type(screen.getByLabelText("سریال یا IMEI"), "  35693/8035 {Enter}");
    const result = await screen.findByTestId("lookup-result");
    expect(lookups[0].url.pathname).toMatch(/\/x\/serial\/lookup\/35693%2F8035$/);
    expect(within(result).getByText("IMEI معتبر")).toBeInTheDocument();
    const text = result.textContent!;
    expect(text).toContain("فروخته شده");
    expect(text).toContain("گارانتی فعال");
    expect(text).toContain("خرید: سند انبار");
    expect(text).toContain("فروش: فاکتور فروش ۱۰۲۴ — ۱۴۰۳/۰۱/۰۱ — مریم رضایی");
    expect(text).toContain("گارانتی آواژنگ تا ۱۴۰۴/۰۶/۳۱ (۴۵ روز مانده)");
    // An unknown unit status is shown as it came; no document is "—".
    expect(within(result).getByText("lent")).toBeInTheDocument();
    expect(text).toContain("خرید: —");
    expect(text).toContain("بدون گارانتی");
    expect(text).not.toContain("سوابق تعمیر");
  });

  it("looks up a burst of scanned serials one after another while the answers are slow; the box empties, keeps the focus and the last answer stays", async () => {
    stubPage();
    const gate = holdAnswers();
    const lookups = stubApi("get", "/x/serial/lookup/:serial", async (call) => {
      await gate.held();
      const serialNo = decodeURIComponent(call.url.pathname.split("/").at(-1)!);
      return { ...UNKNOWN, serialNo, tickets: [{ number: `1${serialNo.at(-1)}`, status: "delivered" }] };
    });
    const { user } = renderPage();
    const box = screen.getByLabelText("سریال یا IMEI");
    await user.type(box, "SN-1{Enter}SN-2{Enter}SN-۳{Enter}");
    expect(box).toHaveValue("");
    expect(document.activeElement).toBe(box);
    await act(async () => gate.release());
    await waitFor(() => expect(lookups).toHaveLength(3));
    expect(lookups.map((l) => l.url.pathname.split("/").at(-1))).toEqual(["SN-1", "SN-2", "SN-3"]);
    await waitFor(() => expect(screen.getByTestId("lookup-result").textContent).toContain("سوابق تعمیر: ۱۳ (تحویل شد)"));
    expect(document.activeElement).toBe(box);
    // Intake takes the serial last scanned.
    await user.click(screen.getByRole("button", { name: "پذیرش تعمیر" }));
    expect(await screen.findByLabelText("سریال پذیرش")).toHaveValue("SN-3");
  });

  it("a serial no unit carries still shows its repair history and takes it in; the lookup is asked again after", async () => {
    stubPage();
    const lookups = stubApi("get", "/x/serial/lookup/:serial", UNKNOWN);
    const posts = stubApi("post", "/x/serial/tickets", { number: "41" });
    const { user, queryClient } = renderPage();
    await user.type(screen.getByLabelText("سریال یا IMEI"), "sn-77");
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    const result = await screen.findByTestId("lookup-result");
    expect(result.textContent).toContain("این سریال در انبار ثبت نشده است.");
    expect(result.textContent).toContain("سوابق تعمیر: ۳۱ (تحویل شد)، ۴۰ (on-hold)");
    await user.click(within(result).getByRole("button", { name: "پذیرش این دستگاه برای تعمیر" }));

    expect(await screen.findByLabelText("سریال پذیرش")).toHaveValue("SN-77");
    const save = screen.getByRole("button", { name: "ثبت پذیرش" });
    await user.type(screen.getByLabelText("ایراد"), "  ش ");
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("ایراد"), "کسته");
    const ticketsBefore = queryClient.getQueryState(["tickets", "all"])!.dataUpdateCount;
    await user.click(save);
    await screen.findByText("پرونده ۴۱ ثبت شد");
    expect(posts[0].body).toEqual({ serialNo: "SN-77", problem: "ش کسته", accessories: "", estimate: null });
    await waitFor(() => expect(lookups).toHaveLength(2));
    await waitFor(() => expect(queryClient.getQueryState(["tickets", "all"])!.dataUpdateCount).toBeGreaterThan(ticketsBefore));
  });

  it("keeps intake disabled for a two-character serial, sends the customer and estimate, and shows a failed lookup", async () => {
    stubPage();
    stubError("get", "/x/serial/lookup/:serial", 500, { message: "سرویس استعلام در دسترس نیست" });
    const posts = stubApi("post", "/x/serial/tickets", { number: "42" });
    const { user } = renderPage();
    await user.type(screen.getByLabelText("سریال یا IMEI"), "AB");
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    await screen.findByText("سرویس استعلام در دسترس نیست");
    await user.click(screen.getByRole("button", { name: "پذیرش تعمیر" }));
    expect(screen.getByLabelText("سریال پذیرش")).toHaveValue("AB");
    // Serials are typed left to right, in the scan box and in the intake alike.
    expect(screen.getByLabelText("سریال پذیرش")).toHaveAttribute("dir", "ltr");
    expect(screen.getByLabelText("سریال یا IMEI")).toHaveAttribute("dir", "ltr");
    await user.type(screen.getByLabelText("ایراد"), "صفحه شکسته");
    expect(screen.getByRole("button", { name: "ثبت پذیرش" })).toBeDisabled();
    await user.type(screen.getByLabelText("سریال پذیرش"), "C");
    await user.click(screen.getByLabelText("مشتری پذیرش"));
    await user.click(await screen.findByRole("option", { name: /علی کاظمی/ }));
    await user.type(screen.getByLabelText("برآورد هزینه"), "800000");
    await user.click(screen.getByRole("button", { name: "ثبت پذیرش" }));
    await screen.findByText("پرونده ۴۲ ثبت شد");
    expect(posts[0].body).toEqual({ serialNo: "ABC", personId: "p-1", problem: "صفحه شکسته", accessories: "", estimate: "800000" });
  });
});

describe("repair files", () => {
  it("lists files with their estimate, filters by state, and a failed list offers a retry", async () => {
    const { lists } = stubPage();
    const { user } = renderPage();
    const row = (await screen.findByText("روشن نمی‌شود")).closest("tr")!;
    expect(row.textContent).toContain("برآورد ۱٬۵۰۰٬۰۰۰");
    expect(row.textContent).toContain("در حال تعمیر");
    expect(lists[0].url.searchParams.has("status")).toBe(false);
    stubError("get", "/x/serial/tickets", 500, { message: "خطای سرور" });
    await user.selectOptions(screen.getByLabelText("فیلتر وضعیت"), "ready");
    await screen.findByText("خطای سرور");
    const retried = stubApi("get", "/x/serial/tickets", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await screen.findByText("پرونده‌ای نیست");
    expect(retried[0].url.searchParams.get("status")).toBe("ready");
  });

  it.each<[string, boolean, Record<string, unknown>]>([
    ["outside warranty asks the final cost", false, { to: "ready", cost: "1800000", note: "باتری عوض شد" }],
    ["under warranty asks no cost", true, { to: "ready", cost: null, note: "باتری عوض شد" }],
  ])("a move to ready %s", async (_case, underWarranty, body) => {
    stubPage([{ ...TICKET, underWarranty, cost: "1700000" }]);
    const moves = stubApi("post", "/x/serial/tickets/:id/status");
    const { user } = renderPage();
    const row = (await screen.findByText("روشن نمی‌شود")).closest("tr")!;
    expect(within(row).queryByText("گارانتی")).toEqual(underWarranty ? expect.anything() : null);
    await user.click(within(row).getByRole("button", { name: "آماده تحویل" }));
    expect(await screen.findByText("پرونده ۴۰: آماده تحویل")).toBeInTheDocument();
    const cost = screen.queryByLabelText("هزینه نهایی");
    if (underWarranty) expect(cost).toBeNull();
    else {
      expect(cost).toHaveValue("1٬700٬000");
      await user.clear(cost!);
      await user.type(cost!, "1800000");
    }
    await user.type(screen.getByLabelText("توضیح"), "باتری عوض شد");
    await user.click(screen.getByRole("button", { name: "تأیید" }));
    await waitFor(() => expect(moves).toHaveLength(1));
    expect(moves[0].url.pathname).toMatch(/\/x\/serial\/tickets\/t1\/status$/);
    expect(moves[0].body).toEqual(body);
  });

  it("a cancellation without a note leaves the note out", async () => {
    stubPage();
    const moves = stubApi("post", "/x/serial/tickets/:id/status");
    const { user } = renderPage();
    const row = (await screen.findByText("روشن نمی‌شود")).closest("tr")!;
    await user.click(within(row).getByRole("button", { name: "لغو شد" }));
    expect(screen.queryByLabelText("هزینه نهایی")).toBeNull();
    await user.click(screen.getByRole("button", { name: "تأیید" }));
    await waitFor(() => expect(moves[0]?.body).toEqual({ to: "cancelled", cost: null }));
  });
});

describe("warranty terms and expiring warranties", () => {
  it("saves terms only with an item and months above 0, then resets to 18 months", async () => {
    stubPage();
    const puts = stubApi("put", "/x/serial/policies");
    const { user } = renderPage();
    expect(await screen.findByText("گوشی A52: ۱۸ ماه — آواژنگ")).toBeInTheDocument();
    expect(screen.getByText(/— تلویزیون — تا ۱۴۰۴\/۰۵\/۰۱ \(۱۲ روز\)/)).toBeInTheDocument();
    await user.click(screen.getByLabelText("کالای گارانتی"));
    await user.click(await screen.findByRole("option", { name: /گوشی A52/ }));
    const months = screen.getByLabelText("ماه گارانتی");
    await user.clear(months);
    await user.type(months, "0");
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.clear(months);
    await user.type(months, "۲۴");
    await user.type(screen.getByLabelText("شرکت گارانتی"), "سازگار");
    await user.click(save);
    await waitFor(() => expect(puts[0]?.body).toEqual({ itemId: "i-1", months: 24, provider: "سازگار" }));
    await waitFor(() => expect(screen.getByLabelText("ماه گارانتی")).toHaveValue("18"));
    expect(screen.getByLabelText("شرکت گارانتی")).toHaveValue("");
  });

  it("hides the terms form without inventory.items.manage", async () => {
    stubPage();
    renderPage(["sales.read"]);
    await screen.findByText("گوشی A52: ۱۸ ماه — آواژنگ");
    expect(screen.queryByLabelText("کالای گارانتی")).not.toBeInTheDocument();
  });
});
