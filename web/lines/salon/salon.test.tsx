import { describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ClientPage, PackagesPage, type SalonClientFile, type SalonPackage } from "./index";

const LASER: SalonPackage = {
  id: "k1",
  name: "۱۰ جلسه لیزر",
  isActive: true,
  items: [{ id: "i1", name: "لیزر" }],
  sessions: 10,
  price: "48000000",
  savingPct: 20,
  validDays: 365,
  sold: 3,
};
const OLD: SalonPackage = { ...LASER, id: "k2", name: "پکیج قدیمی", isActive: false, savingPct: 0, sold: 0 };

const customers = [{ id: "p1", displayName: "نازنین کریمی", mobile: "09120000071", nationalId: null }];

function render(ui: React.ReactElement) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/persons", { items: customers, total: 1 });
  stubApi("get", "/items", {
    items: [
      { id: "i1", name: "لیزر" },
      { id: "i2", name: "مانیکور" },
    ],
    total: 2,
  });
  return renderWithProviders(<ToastProvider>{ui}</ToastProvider>);
}

describe("packages", () => {
  it("shows saving, validity and sells only active packages", async () => {
    stubApi("get", "/salon/packages", [LASER, OLD]);
    render(<PackagesPage />);
    const row = (await screen.findByText("پکیج قدیمی")).closest("tr")!;
    expect(within(row).getByText("غیرفعال")).toBeInTheDocument();
    expect(within(row).getByText("—")).toBeInTheDocument();
    expect(within(row).queryByRole("button", { name: /^فروش/ })).not.toBeInTheDocument();
    const laser = screen.getByText("۱۰ جلسه لیزر").closest("tr")!;
    expect(within(laser).getByText("۲۰٪")).toBeInTheDocument();
    expect(within(laser).getByText("۳۶۵ روز")).toBeInTheDocument();
    expect(within(laser).getByRole("button", { name: "فروش ۱۰ جلسه لیزر" })).toBeInTheDocument();
  });

  it("keeps one chip for a service picked twice and reads Persian digits; refuses letters", async () => {
    stubApi("get", "/salon/packages", []);
    const posted = stubApi("post", "/salon/packages", undefined);
    const { user } = render(<PackagesPage />);
    expect(await screen.findByText("پکیجی تعریف نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "پکیج جدید" })[0]);
    const dialog = await screen.findByRole("dialog", { name: "پکیج جدید" });
    await user.type(within(dialog).getByLabelText("نام پکیج"), " مانیکور ماهانه ");
    for (let i = 0; i < 2; i++) {
      await user.click(within(dialog).getByLabelText("افزودن خدمت"));
      await user.click(await screen.findByRole("option", { name: /مانیکور/ }));
    }
    expect(within(dialog).getAllByRole("button", { name: "حذف مانیکور" })).toHaveLength(1);
    const sessions = within(dialog).getByLabelText("تعداد جلسات");
    await user.clear(sessions);
    await user.type(sessions, "دوازده");
    await user.type(within(dialog).getByLabelText("قیمت پکیج"), "17000000");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(sessions);
    await user.type(sessions, "۱۲");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("پکیج ذخیره شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ name: "مانیکور ماهانه", itemIds: ["i2"], sessions: 12, price: "17000000", validDays: 180, isActive: true });
  });

  it("sells to a customer through the settlement and marks the client files stale", async () => {
    stubApi("get", "/salon/packages", [LASER]);
    const { user, queryClient } = render(<PackagesPage />);
    await user.click(await screen.findByRole("button", { name: "فروش ۱۰ جلسه لیزر" }));
    expect(await screen.findByText("۱۰ جلسه، اعتبار ۳۶۵ روز — ۴۸٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    const take = screen.getByRole("button", { name: "دریافت وجه" });
    expect(take).toBeDisabled();
    await user.click(screen.getByLabelText("مشتری"));
    const option = await screen.findByRole("option", { name: /نازنین کریمی/ });
    expect(option).toHaveTextContent("09120000071");
    await user.click(option);
    await user.click(take);
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/salon/packages/k1/sell", undefined);
    const stale = vi.spyOn(queryClient, "invalidateQueries");
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("پکیج «۱۰ جلسه لیزر» به نازنین کریمی فروخته شد")).toBeInTheDocument();
    expect(posted[0].body).toMatchObject({ personId: "p1", payments: [expect.objectContaining({ amount: "48000000" })], opId: expect.any(String) });
    const keys = stale.mock.calls.map(([filters]) => JSON.stringify(filters?.queryKey));
    expect(keys).toEqual(expect.arrayContaining(['["salon-packages"]', '["salon-client"]']));
  });
});

const FILE: SalonClientFile = {
  person: { displayName: "نازنین کریمی" },
  spent: "96000000",
  invoices: 4,
  notes: [{ id: "n1", kind: "allergy", kindLabel: "حساسیت و هشدار", text: "حساسیت به آمونیاک", createdAt: "2025-03-05T08:00:00Z" }],
  packages: [
    { id: "c1", name: "۱۰ جلسه لیزر", status: "active", remaining: 7, services: ["لیزر"], sessionsUsed: 3, sessionsTotal: 10, expiresAt: "2026-03-05T08:00:00Z" },
    { id: "c2", name: "مانیکور", status: "active", remaining: 0, services: ["مانیکور"], sessionsUsed: 4, sessionsTotal: 4, expiresAt: null },
    { id: "c3", name: "پوست", status: "cancelled", remaining: 2, services: ["پاکسازی"], sessionsUsed: 2, sessionsTotal: 4, expiresAt: null },
  ],
  appointments: [
    { id: "a1", startsAt: "2025-03-05T08:00:00Z", service: "لیزر", staff: "سمیرا", status: "done", package: "۱۰ جلسه لیزر", price: "0" },
    { id: "a2", startsAt: "2025-03-06T08:00:00Z", service: "رنگ مو", staff: "مهسا", status: "no-show", package: null, price: "9000000" },
  ],
};

async function openFile(file: SalonClientFile = FILE) {
  const loads = stubApi("get", "/salon/clients/p1", file);
  const view = render(<ClientPage />);
  expect(screen.getByText("مشتری را انتخاب کنید")).toBeInTheDocument();
  await view.user.click(screen.getByLabelText("جستجوی مشتری"));
  await view.user.click(await screen.findByRole("option", { name: /نازنین کریمی/ }));
  await screen.findByText("حساسیت به آمونیاک");
  return { ...view, loads };
}

describe("client file", () => {
  it("shows the packages' badges and the appointment history", async () => {
    await openFile();
    expect(screen.getByText("۷ جلسه باقی‌مانده")).toBeInTheDocument();
    expect(screen.getByText("تمام/منقضی")).toBeInTheDocument();
    expect(screen.getByText("لغو")).toBeInTheDocument();
    expect(screen.getByText(/^لیزر، ۳ از ۱۰ استفاده شده، تا ۱۴۰۴\/۱۲\/۱۴$/)).toBeInTheDocument();
    expect(screen.getByText("از پکیج ۱۰ جلسه لیزر")).toBeInTheDocument();
    expect(screen.getByText("نیامد")).toBeInTheDocument();
    expect(screen.getByText("۹٬۰۰۰٬۰۰۰")).toBeInTheDocument();
  });

  it("a client without packages or appointments is pointed to where they are made", async () => {
    await openFile({ ...FILE, packages: [], appointments: [] });
    expect(screen.getByText("پکیجی ندارد")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "فروش پکیج" })).toHaveAttribute("href", "/salon/packages");
    expect(screen.getByText("نوبتی ندارد")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "نوبت جدید" })).toHaveAttribute("href", "/x/appointments");
  });

  it("adds a note of two characters or more, empties the field and reloads", async () => {
    const { user, loads } = await openFile();
    const posted = stubApi("post", "/salon/clients/p1/notes", undefined);
    const text = screen.getByLabelText("متن یادداشت");
    await user.type(text, " ۷ ");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(text, ".1 + اکسیدان ۶٪");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await waitFor(() => expect(text).toHaveValue(""));
    expect(posted[0].body).toEqual({ kind: "formula", text: "۷ .1 + اکسیدان ۶٪" });
    await waitFor(() => expect(loads).toHaveLength(2));
  });

  it("asks before deleting a note and keeps it when the deletion fails", async () => {
    const { user } = await openFile();
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    const removed = stubError("delete", "/salon/notes/n1", 500, { message: "خطای سرویس" });
    await user.click(screen.getByRole("button", { name: "حذف یادداشت" }));
    expect(confirm).toHaveBeenCalledOnce();
    expect(removed).toHaveLength(0);
    confirm.mockReturnValue(true);
    await user.click(screen.getByRole("button", { name: "حذف یادداشت" }));
    expect(await screen.findByText("خطای سرویس")).toBeInTheDocument();
    expect(removed).toHaveLength(1);
    expect(screen.getByText("حساسیت به آمونیاک")).toBeInTheDocument();
    confirm.mockRestore();
  });

  it("shows a failed file with a retry", async () => {
    stubError("get", "/salon/clients/p1", 500, { message: "خطای سرویس" });
    const { user } = render(<ClientPage />);
    await user.click(screen.getByLabelText("جستجوی مشتری"));
    await user.click(await screen.findByRole("option", { name: /نازنین کریمی/ }));
    expect(await screen.findByText("خطای سرویس")).toBeInTheDocument();
    stubApi("get", "/salon/clients/p1", FILE);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("حساسیت به آمونیاک")).toBeInTheDocument();
  });
});
