import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { bankAccount, cashBox, posTerminal, stubTreasury } from "@/test/fixtures/treasury";
import { AccountsPage } from "./index";

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <AccountsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "حسابدار" } }) },
  );
}

const rowOf = (text: string) => screen.getAllByText(text).map((e) => e.closest("tr")).find(Boolean)!;

describe("cash boxes, banks and terminals", () => {
  it("shows balances by ledger entry: a missing row is 0, a negative one red, a petty fund badged", async () => {
    stubTreasury(
      [cashBox("c1", "صندوق اصلی", { code: "12" }), cashBox("c2", "تنخواه دفتر", { kind: "petty", isActive: false })],
      [bankAccount("k1", "ملت", "جاری", { accountNo: "4455" })],
      [posTerminal("p1", "کارت‌خوان سالن", "k1")],
    );
    stubApi("get", "/treasury/balances", [
      { detailId: "d-c1", balance: "-1500" },
      { detailId: "d-k1", balance: "2500000" },
    ]);
    renderPage();
    await waitFor(() => expect(within(rowOf("صندوق اصلی")).getByText("-۱٬۵۰۰")).toHaveClass("text-red-600"));
    expect(within(rowOf("تنخواه دفتر")).getByText("تنخواه")).toBeInTheDocument();
    expect(within(rowOf("تنخواه دفتر")).getByText("۰")).toBeInTheDocument();
    expect(within(rowOf("ملت - جاری")).getByText("4455").closest("bdi")).toHaveAttribute("dir", "ltr");
    // The account, sheba and card numbers are typed left to right as well.
    for (const box of ["شماره حساب", "شبا", "شماره کارت"]) expect(screen.getByLabelText(box)).toHaveAttribute("dir", "ltr");
    expect(within(rowOf("ملت - جاری")).getByText("۲٬۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(rowOf("کارت‌خوان سالن")).getByText("ملت - جاری")).toBeInTheDocument();
  });

  it("shows failed balances as unknown with a retry, never as 0", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    stubError("get", "/treasury/balances", 500, { message: "سرویس در دسترس نیست" });
    renderPage();
    await screen.findByText("سرویس در دسترس نیست");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(within(rowOf("صندوق اصلی")).getByText("—")).toBeInTheDocument();
    expect(within(rowOf("صندوق اصلی")).queryByText("۰")).toBeNull();
  });

  it("adds a bank account with only its filled members and refreshes every place list", async () => {
    const lookups = stubTreasury();
    const balances = stubApi("get", "/treasury/balances", []);
    const add = stubApi("post", "/treasury/banks", { id: "k9" });
    const { user } = renderPage();
    await waitFor(() => expect(balances).toHaveLength(1));
    await user.type(screen.getByLabelText("نام بانک"), "ملت");
    await user.type(screen.getByLabelText("عنوان حساب"), "جاری");
    await user.click(within(screen.getByText("حساب‌های بانکی").closest("section")!).getByRole("button", { name: "افزودن" }));
    await screen.findByText("ثبت شد");
    expect(add[0].body).toEqual({ bankName: "ملت", title: "جاری" });
    expect(screen.getByLabelText("نام بانک")).toHaveValue("");
    await waitFor(() => expect([lookups.boxes.length, lookups.banks.length, lookups.pos.length, balances.length]).toEqual([2, 2, 2, 2]));
  });

  it("sends nothing while a required field is empty and keeps the form after a refusal", async () => {
    stubTreasury();
    stubApi("get", "/treasury/balances", []);
    const add = stubError("post", "/treasury/cashboxes", 400, { message: "نام تکراری است" });
    const { user } = renderPage();
    const card = within(screen.getByText("صندوق‌ها و تنخواه").closest("section")!);
    await user.click(card.getByRole("button", { name: "افزودن" }));
    expect(add).toHaveLength(0);
    await user.type(screen.getByLabelText("نام صندوق"), "تنخواه انبار");
    await user.selectOptions(screen.getByLabelText("نوع صندوق"), "petty");
    await user.click(card.getByRole("button", { name: "افزودن" }));
    await screen.findByText("نام تکراری است");
    expect(add[0].body).toEqual({ name: "تنخواه انبار", kind: "petty" });
    expect(screen.getByLabelText("نام صندوق")).toHaveValue("تنخواه انبار");
  });

  it("shows no form without the right to manage", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    stubApi("get", "/treasury/balances", []);
    renderPage(["treasury.read"]);
    await screen.findByText("صندوق اصلی");
    expect(screen.queryByRole("button", { name: "افزودن" })).toBeNull();
  });
});
