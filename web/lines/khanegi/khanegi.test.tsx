import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { stubHeld } from "@/test/held";
import { KHANEGI_LINE, SchedulePage, initialTicks, type HomeVisit, type InvoiceForVisits } from ".";

const page = () => renderWithProviders(<ToastProvider><SchedulePage /></ToastProvider>);

const line = (itemId: string, name: string, needsInstall: boolean, serials: string[] = []) => ({ itemId, name, qty: 1, serials, needsInstall });
const LINES = [line("fr", "یخچال", true, ["FRG00001", "FRG00002"]), line("wm", "لباسشویی", true), line("vc", "جاروبرقی", false)];
const invoice = (tasks: InvoiceForVisits["tasks"], lines = LINES): InvoiceForVisits => ({
  invoice: { id: "inv-1" },
  person: { id: "p1", displayName: "زهرا محمدی", mobile: "09120000041", city: "تهران", address: "ولیعصر" },
  lines,
  tasks,
});
const task = (kind: "delivery" | "install", itemId: string, status: "scheduled" | "cancelled") => ({ kind, itemId, status, scheduledOn: "2026-12-20" });

describe("the appliance line", () => {
  it("has a valid configuration and demo data", () => {
    expect(KHANEGI_LINE.ok).toBe(true);
  });

  it.each([
    ["no visits yet", [], [true, true, true], [true, true, false]],
    ["only items without installation", [], [true], [false]],
    ["a cancelled delivery", [task("delivery", "fr", "cancelled")], [true, true, true], [true, true, false]],
    ["a delivery booked under the first item", [task("delivery", "fr", "scheduled")], [false, false, false], [true, true, false]],
    ["an installation booked for one item", [task("install", "wm", "scheduled"), task("install", "fr", "cancelled")], [true, true, true], [true, false, false]],
  ])("ticks an invoice with %s", (_, tasks, delivery, install) => {
    const lines = delivery.length === 1 ? [LINES[2]] : LINES;
    expect(initialTicks(invoice(tasks as InvoiceForVisits["tasks"], lines))).toEqual({ delivery, install });
  });
});

describe("booking from an invoice", () => {
  it("books one delivery for all items and an installation per item, and a retry sends only what failed", async () => {
    const lists = stubApi("get", "/khanegi/tasks", []);
    const asked = stubApi("get", "/khanegi/invoice/:number", invoice([]));
    let refuse = true;
    const posted = stubApi("post", "/khanegi/tasks", (call) => {
      const body = call.body as { kind: string; itemId: string };
      if (refuse && body.kind === "install" && body.itemId === "wm") {
        refuse = false;
        return HttpResponse.json({ message: "ظرفیت نصب این بازه پر است" }, { status: 409 });
      }
      return { id: "t", underWarranty: false };
    });
    const { user } = page();
    await screen.findByText("نوبتی در این بازه نیست");
    await user.click(screen.getAllByRole("button", { name: "نوبت از فاکتور" })[0]);
    // The invoice number is typed as it is printed: left to right, in the Latin-digit face.
    const number = await screen.findByLabelText("شماره فاکتور فروش");
    expect(number).toHaveAttribute("dir", "ltr");
    expect(number).toHaveClass("code-text");
    await user.type(number, "۱۲۳{Enter}");
    expect(await screen.findByText("09120000041")).toHaveAttribute("data-kind", "phone");
    expect(screen.getByText("09120000041").parentElement).toHaveTextContent("زهرا محمدی، 09120000041، تهران، ولیعصر");
    expect(asked[0].url.pathname).toMatch(/\/khanegi\/invoice\/123$/);
    await user.click(screen.getByRole("button", { name: "ثبت نوبت‌ها" }));
    expect(await screen.findByText("ظرفیت نصب این بازه پر است")).toBeInTheDocument();
    expect(posted.map((c) => (c.body as { kind: string }).kind)).toEqual(["delivery", "install", "install"]);
    expect(posted[0].body).toMatchObject({ kind: "delivery", personId: "p1", invoiceId: "inv-1", itemId: "fr", slot: "morning", note: "یخچال، لباسشویی، جاروبرقی" });
    expect(posted[1].body).toMatchObject({ kind: "install", itemId: "fr", serialNo: "FRG00001", slot: "noon" });
    await waitFor(() => expect(lists.length).toBeGreaterThan(1));
    await user.click(screen.getByRole("button", { name: "ثبت نوبت‌ها" }));
    await screen.findByText("نوبت‌ها ثبت و پیامک شد");
    expect(posted).toHaveLength(4);
    expect(posted[3].body).toMatchObject({ kind: "install", itemId: "wm", serialNo: "" });
  });

  it("shows the newest invoice looked up when an older lookup is answered after it, and books that one", async () => {
    stubApi("get", "/khanegi/tasks", []);
    const second = { ...invoice([], [LINES[2]]), invoice: { id: "inv-2" }, person: { id: "p2", displayName: "علی رضایی", mobile: "09120000042", city: "قم", address: "صفاییه" } };
    const asked = stubHeld("get", "/khanegi/invoice/:number", (call) => (call.url.pathname.endsWith("/123") ? invoice([]) : second), (call) => call.url.pathname.split("/").at(-1)!);
    const posted = stubApi("post", "/khanegi/tasks", { id: "t", underWarranty: false });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نوبت از فاکتور" }));
    const box = await screen.findByLabelText("شماره فاکتور فروش");
    await user.type(box, "123{Enter}");
    await user.clear(box);
    await user.type(box, "124{Enter}");
    await asked.release("124");
    expect((await screen.findByText("09120000042")).parentElement).toHaveTextContent("علی رضایی، 09120000042، قم، صفاییه");
    await asked.release("123");
    expect(screen.queryByText(/زهرا محمدی/)).toBeNull();
    expect(screen.getByText("09120000042").parentElement).toHaveTextContent("علی رضایی، 09120000042، قم، صفاییه");
    await user.click(screen.getByRole("button", { name: "ثبت نوبت‌ها" }));
    await screen.findByText("نوبت‌ها ثبت و پیامک شد");
    expect(posted.map((c) => (c.body as { invoiceId: string }).invoiceId)).toEqual(["inv-2"]);
  });

  it("refuses an invoice without a registered customer", async () => {
    stubApi("get", "/khanegi/tasks", []);
    stubApi("get", "/khanegi/invoice/:number", { ...invoice([]), person: null });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نوبت از فاکتور" }));
    await user.type(await screen.findByLabelText("شماره فاکتور فروش"), "7");
    await user.click(screen.getByRole("button", { name: "نمایش" }));
    expect(await screen.findByText("فاکتور مشتری ثبت‌شده ندارد؛ برای نوبت‌دهی مشتری با نشانی لازم است.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت نوبت‌ها" })).toBeDisabled();
  });
});

const VISIT: HomeVisit = {
  id: "v1",
  number: 5,
  kind: "service",
  status: "scheduled",
  slot: "morning",
  scheduledOn: "2026-12-20",
  technician: "رضا",
  person: { displayName: "امیر حسینی" },
  address: "کرج",
  phone: "0912",
  item: { name: "جاروبرقی" },
  serialNo: "VAC00001",
  invoiceNumber: null,
  underWarranty: false,
  fee: "0",
  feeInvoiceNumber: null,
  result: "",
};

describe("the outcome of a visit", () => {
  it.each([
    ["under warranty", { underWarranty: true, fee: "0" }, null],
    ["out of warranty with no fee", { underWarranty: false, fee: "0" }, "0"],
  ])("closes a visit %s as done with fee %s", async (_, change, fee) => {
    stubApi("get", "/khanegi/tasks", [{ ...VISIT, ...change }]);
    const closed = stubApi("post", "/khanegi/tasks/v1/close", { feeInvoiceId: null });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت نتیجه" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).queryByRole("button", { name: "انجام شد و دریافت اجرت" })).not.toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("شرح کار انجام‌شده / علت"), "تعویض تسمه");
    await user.click(within(dialog).getByRole("button", { name: "انجام شد" }));
    await screen.findByText("انجام شد");
    expect(closed[0].body).toMatchObject({ status: "done", result: "تعویض تسمه", fee });
  });

  it("settles a fee out of warranty", async () => {
    stubApi("get", "/khanegi/tasks", [{ ...VISIT, fee: "1500000" }]);
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const closed = stubApi("post", "/khanegi/tasks/v1/close", { feeInvoiceId: "fi" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت نتیجه" }));
    await user.click(await screen.findByRole("button", { name: "انجام شد و دریافت اجرت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("انجام شد و فاکتور اجرت صادر شد");
    expect(closed[0].body).toMatchObject({ status: "done", fee: "1500000", payments: [{ method: "cash", amount: "1500000" }] });
  });
});

describe("the list and settings", () => {
  it("sends the status filter 'all' as it stands", async () => {
    const lists = stubApi("get", "/khanegi/tasks", []);
    const { user } = page();
    await screen.findByText("نوبتی در این بازه نیست");
    expect(lists[0].url.searchParams.get("status")).toBe("scheduled");
    await user.selectOptions(screen.getByLabelText("وضعیت"), "all");
    await waitFor(() => expect(lists.at(-1)?.url.searchParams.get("status")).toBe("all"));
    expect(lists.at(-1)?.url.searchParams.has("kind")).toBe(false);
  });

  it("stores a capacity of zero as 1 and refuses letters", async () => {
    stubApi("get", "/khanegi/tasks", []);
    stubApi("get", "/khanegi/settings", { capacity: { delivery: 4, install: 3, service: 2 }, installFee: "500000", serviceFee: "800000", freeInstall: true });
    const saved = stubApi("put", "/khanegi/settings", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات نوبت‌دهی" }));
    const dialog = await screen.findByRole("dialog");
    const install = await within(dialog).findByLabelText("نصب و راه‌اندازی");
    await user.clear(install);
    await user.type(install, "abc");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(install);
    await user.type(install, "۰");
    const fee = within(dialog).getByLabelText("اجرت پیش‌فرض نصب");
    await user.clear(fee);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات ذخیره شد");
    expect(saved[0].body).toEqual({ capacity: { delivery: 4, install: 1, service: 2 }, installFee: "0", serviceFee: "800000", freeInstall: true });
  });
});
