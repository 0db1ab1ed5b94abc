import { describe, expect, it } from "vitest";
import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { MoadianPage, type MoadianRecord, type MoadianSettings } from "./index";

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <MoadianPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "حسابدار" } }) },
  );
}

const settings = (over: Partial<MoadianSettings> = {}): MoadianSettings => ({ mode: "live", memoryId: "A1B2C3", autoSend: true, hasKey: true, ...over });

function record(over: Partial<MoadianRecord> & { id: string }): MoadianRecord {
  return { invoice: { id: "inv-1", number: 1024, date: "2026-04-21", total: "3500000" }, subject: 1, taxId: "A1B2C3-0001", status: "queued", errors: null, ...over };
}

describe("e-invoicing queue", () => {
  it("upper-cases the memory id, sends a pasted key once and empties it only after a successful save", async () => {
    stubApi("get", "/moadian/settings", settings({ memoryId: null, hasKey: false }));
    stubApi("get", "/moadian/records", []);
    const refused = stubError("patch", "/moadian/settings", 400, { message: "کلید نامعتبر است" });
    const { user } = renderPage();
    const memory = await screen.findByLabelText("شناسه یکتای حافظه مالیاتی");
    expect(screen.getByText("از پرتال مودیان دریافت کنید")).toBeInTheDocument();
    await user.type(memory, "abc1234");
    expect(memory).toHaveValue("ABC123");
    const key = screen.getByLabelText("کلید خصوصی (PEM)");
    expect(key).toHaveValue("");
    fireEvent.change(key, { target: { value: "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----" } });
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("کلید نامعتبر است");
    expect(refused[0].body).toEqual({ mode: "live", memoryId: "ABC123", autoSend: true, privateKeyPem: "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----" });
    expect(key).not.toHaveValue("");

    const saves = stubApi("patch", "/moadian/settings", {});
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("ذخیره شد");
    expect(key).toHaveValue("");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saves).toHaveLength(2));
    expect(saves[1].body).not.toHaveProperty("privateKeyPem");
  });

  it("says an empty queue with the half-space of «صورت‌حسابی»", async () => {
    stubApi("get", "/moadian/settings", settings());
    stubApi("get", "/moadian/records", []);
    renderPage();
    expect(await screen.findByText("صورت\u200cحسابی در صف نیست")).toBeInTheDocument();
  });

  it("shows a failed settings load with a retry and no save", async () => {
    stubError("get", "/moadian/settings", 500, { message: "تنظیمات خوانده نشد" });
    stubApi("get", "/moadian/records", []);
    renderPage();
    await screen.findByText("تنظیمات خوانده نشد");
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
    expect(screen.queryByLabelText("حالت")).toBeNull();
  });

  it("lets a sender run a pass with the settings disabled, and hides the pass from others", async () => {
    stubApi("get", "/moadian/settings", settings());
    stubApi("get", "/moadian/records", []);
    const passes = stubApi("post", "/moadian/process", { sent: 3, accepted: 2, rejected: 1 });
    const { user, unmount } = renderPage(["tax.send"]);
    await waitFor(() => expect(screen.getByLabelText("حالت")).toBeDisabled());
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "ارسال صف و استعلام" }));
    await screen.findByText("ارسال ۳، پذیرفته ۲، رد ۱");
    expect(passes).toHaveLength(1);
    unmount();
    renderPage(["tax.manage"]);
    await screen.findByRole("button", { name: "ذخیره" });
    expect(screen.queryByRole("button", { name: "ارسال صف و استعلام" })).toBeNull();
  });

  it("lists records with their errors, filters by the five statuses, and shows a failed list with retry", async () => {
    stubApi("get", "/moadian/settings", settings());
    const failed = stubError("get", "/moadian/records", 500, { message: "فهرست خوانده نشد" });
    const { user } = renderPage();
    await screen.findByText("فهرست خوانده نشد");
    expect(failed[0].url.searchParams.has("status")).toBe(false);
    const lists = stubApi("get", "/moadian/records", [
      record({ id: "r1", status: "rejected", errors: [{ message: "کد کالا نامعتبر" }, { message: "تاریخ خارج از بازه" }] }),
      record({ id: "r2", invoice: null, taxId: null, subject: 3, status: "cancelled" }),
    ]);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await screen.findByText("کد کالا نامعتبر؛ تاریخ خارج از بازه");
    expect(screen.getByRole("link", { name: "۱۰۲۴، ۱۴۰۵/۰۲/۰۱" })).toHaveAttribute("href", "/invoice?id=inv-1");
    const bare = within(screen.getByText("ابطالی").closest("tr")!).getAllByRole("cell").map((c) => c.textContent);
    expect(bare).toEqual(["", "ابطالی", "", "", "ابطال شده"]);
    const filter = screen.getByRole("combobox", { name: "وضعیت" });
    expect([...filter.querySelectorAll("option")].map((o) => o.textContent)).toEqual(["همه", "در صف", "ارسال‌شده", "پذیرفته", "رد شده", "ناموفق"]);
    await user.selectOptions(filter, "accepted");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.get("status")).toBe("accepted"));
  });
});
