import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { AccountsPage } from "./AccountsPage";

const persons = [{ id: "p1", displayName: "مینا رستمی", mobile: "09121111111" }];
const gold18 = { code: "gold18", name: "طلای ۱۸", unit: "گرم", buy: "40000000", sell: "41000000", changePct: null, at: "", stale: false };

function page(board: unknown[] = [gold18]) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/x/rates", board);
  stubApi("get", "/persons", { items: persons, total: 1 });
  stubApi("get", "/gold/accounts", [{ personId: "p1", person: persons[0], grams: "-2.5", count: 3 }]);
  stubApi("get", "/gold/accounts/p1", {
    balance: "-2.5",
    txns: [
      { id: 1, createdAt: "2025-03-05T08:30:00Z", kind: "buy", grams: "-2.5", rate: "41000000", amount: "102500000", note: "النگو", invoiceId: 9 },
    ],
  });
  return renderWithProviders(
    <ToastProvider>
      <AccountsPage />
    </ToastProvider>,
  );
}

async function openDialog(user: ReturnType<typeof page>["user"], kind: string, weight: string, fineness?: string) {
  await user.click(screen.getByRole("button", { name: "ثبت گردش" }));
  await user.click(await screen.findByLabelText("شخص"));
  await user.click(await screen.findByRole("option", { name: /مینا رستمی/ }));
  await user.selectOptions(screen.getByLabelText("نوع"), kind);
  await user.type(screen.getByLabelText("وزن (گرم)"), weight);
  if (fineness !== undefined) {
    await user.clear(screen.getByLabelText("عیار"));
    if (fineness) await user.type(screen.getByLabelText("عیار"), fineness);
  }
}

describe("gold accounts", () => {
  it("shows balances and a person's transactions with the invoice link", async () => {
    const { user } = page();
    const balance = await screen.findByText("-۲٫۵");
    expect(balance).toHaveClass("text-red-700");
    await user.click(screen.getByRole("button", { name: "مینا رستمی" }));
    expect(await screen.findByText("مینا رستمی — مانده -۲٫۵ گرم")).toBeInTheDocument();
    expect(screen.getByText("خرید گرم از مغازه")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "فاکتور" })).toHaveAttribute("href", "/invoice?id=9");
  });

  it("a person without transactions is offered a new one, for that person", async () => {
    const { user } = page();
    stubApi("get", "/gold/accounts/p1", { balance: "0", txns: [] });
    await user.click(await screen.findByRole("button", { name: "مینا رستمی" }));
    expect(await screen.findByText("گردشی ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "گردش جدید" }).at(-1)!);
    expect(await screen.findByLabelText("وزن (گرم)")).toBeInTheDocument();
    expect(within(screen.getByRole("dialog")).getByDisplayValue(/مینا رستمی/)).toBeInTheDocument();
  });

  it.each<[string, string, string, string]>([
    ["sell", "10", "585", "۳۱۲٬۰۰۰٬۰۰۰"],
    ["buy", "1.001", "740", "۴۰٬۴۶۷٬۰۰۰"],
    ["sell", "۱۲٫۵", "", "۵۰۰٬۰۰۰٬۰۰۰"],
  ])("%s of %s g at %j shows %s", async (kind, weight, fineness, shown) => {
    const { user } = page();
    await openDialog(user, kind, weight, fineness);
    expect(screen.getByText(/به نرخ (خرید|فروش) روز/).textContent).toContain(shown);
    expect(screen.getByRole("button", { name: "تسویه و ثبت" })).toBeEnabled();
  });

  it("settles an exchange with an empty fineness sent as 750", async () => {
    const { user } = page();
    await openDialog(user, "sell", "12/5", "");
    await user.click(screen.getByRole("button", { name: "تسویه و ثبت" }));
    expect(await screen.findByText("پرداخت به شخص")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/gold/accounts", { balance: "10" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("ثبت شد؛ مانده ۱۰ گرم")).toBeInTheDocument();
    expect(posted[0].body).toMatchObject({ personId: "p1", kind: "sell", weight: "12.5", karat: 750, payments: [{ method: "cash", amount: "500000000" }] });
  });

  it("records a deposit at once, without payments, and refuses exchanges without the gold rate", async () => {
    const { user } = page([]);
    await openDialog(user, "buy", "2");
    expect(screen.getByRole("button", { name: "تسویه و ثبت" })).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("نوع"), "deposit");
    stubError("post", "/gold/accounts", 400, { message: "شخص نامعتبر" });
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("شخص نامعتبر")).toBeInTheDocument();
    const posted = stubApi("post", "/gold/accounts", { balance: "2" });
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("ثبت شد؛ مانده ۲ گرم")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ personId: "p1", kind: "deposit", weight: "2", karat: 750, note: "" });
  });

  it("refuses a fineness that is no number instead of sending 750", async () => {
    const { user } = page();
    const posted = stubApi("post", "/gold/accounts", { balance: "2" });
    await openDialog(user, "deposit", "2", "7a0");
    expect(screen.getByText("عدد نامعتبر: 7a0")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.keyboard("{Enter}");
    expect(posted).toHaveLength(0);
  });

  it.each(["1.0001", "0"])("does not take the weight %j", async (weight) => {
    const { user } = page();
    await openDialog(user, "deposit", weight);
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
  });
});
