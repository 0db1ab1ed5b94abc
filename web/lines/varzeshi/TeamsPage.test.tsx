import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { TeamsPage, type TeamOrder } from "./TeamsPage";

const order = (over: Partial<TeamOrder> & { id: string; number: number }): TeamOrder => ({
  teamName: "تیم نوجوانان",
  customer: "باشگاه پارس",
  model: "پیراهن ورزشی مدل ۱",
  counts: { L: 2, M: 1 },
  dueAt: "2025-03-05T08:30:00Z",
  total: "30000000",
  remaining: "0",
  status: "pending",
  players: [
    { number: 10, name: "علی", size: "M" },
    { number: 2, name: "رضا", size: "L" },
    { number: 7, name: "حسین", size: "L" },
  ],
  ...over,
});

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <TeamsPage />
    </ToastProvider>,
    { tenant },
  );

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const actionsOf = (number: number) =>
  within(screen.getByTestId(`team-order-${number}`))
    .queryAllByRole("button")
    .map((b) => b.textContent);

describe("team orders", () => {
  it("offers each status's step and cancel only with the right", async () => {
    stubApi("get", "/varzeshi/team-orders", [
      order({ id: "a", number: 1 }),
      order({ id: "b", number: 2, status: "printing" }),
      order({ id: "c", number: 3, status: "ready" }),
      order({ id: "d", number: 4, status: "delivered" }),
      order({ id: "e", number: 5, status: "cancelled" }),
    ]);
    page();
    await screen.findByTestId("team-order-1");
    expect(within(screen.getByTestId("team-order-1")).getByText("L: ۲، M: ۱")).toBeInTheDocument();
    expect(actionsOf(1)).toEqual(["بازیکنان", "شروع چاپ", "لغو"]);
    expect(actionsOf(2)).toEqual(["بازیکنان", "آماده شد", "لغو"]);
    expect(actionsOf(3)).toEqual(["بازیکنان", "تحویل", "لغو"]);
    expect(actionsOf(4)).toEqual(["بازیکنان"]);
    expect(actionsOf(5)).toEqual(["بازیکنان"]);
  });

  it("is read-only without the right", async () => {
    stubApi("get", "/varzeshi/team-orders", [order({ id: "a", number: 1 })]);
    page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await screen.findByTestId("team-order-1");
    expect(actionsOf(1)).toEqual(["بازیکنان"]);
    expect(screen.queryByRole("button", { name: "سفارش تیمی" })).toBeNull();
  });

  it("shows the players sorted by shirt number", async () => {
    stubApi("get", "/varzeshi/team-orders", [order({ id: "a", number: 1 })]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "بازیکنان سفارش ۱" }));
    const rows = within(await screen.findByRole("dialog", { name: "بازیکنان تیم نوجوانان" })).getAllByTestId("roster-row");
    expect(rows.map((r) => r.textContent)).toEqual(["۲رضاL", "۷حسینL", "۱۰علیM"]);
  });

  it("moves a step at once with only its target", async () => {
    stubApi("get", "/varzeshi/team-orders", [order({ id: "a", number: 1 })]);
    const posted = stubApi("post", "/varzeshi/team-orders/a/status", null);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "شروع چاپ سفارش ۱" }));
    await screen.findByText("در حال چاپ");
    expect(posted[0].body).toEqual({ to: "printing" });
  });

  it("delivers with nothing left to pay by an empty payment list", async () => {
    stubApi("get", "/varzeshi/team-orders", [order({ id: "c", number: 3, status: "ready" })]);
    const posted = stubApi("post", "/varzeshi/team-orders/c/status", { invoice: { number: 88 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل سفارش ۳" }));
    await screen.findByText("تحویل شد — فاکتور ۸۸");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [], opId: expect.any(String) });
  });

  it("settles the remainder before delivering", async () => {
    stubApi("get", "/varzeshi/team-orders", [order({ id: "c", number: 3, status: "ready", remaining: "12000000" })]);
    stubTreasury();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل سفارش ۳" }));
    expect(await screen.findByText("تحویل سفارش ۳ — تیم نوجوانان")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/varzeshi/team-orders/c/status", { invoice: { number: 89 } });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۸۹");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "12000000" }] });
  });
});

describe("new team order", () => {
  async function fill(user: ReturnType<typeof page>["user"], roster: string) {
    stubApi("get", "/persons", { items: [{ id: "club-1", displayName: "باشگاه پارس", mobile: null }], total: 1 });
    stubApi("get", "/items", {
      items: [
        { id: "m1", name: "پیراهن مدل ۱", code: "K1", parentId: null },
        { id: "m1-l", name: "پیراهن مدل ۱ قرمز L", code: "K1L", parentId: "m1" },
      ],
      total: 2,
    });
    await user.click(await screen.findByRole("button", { name: "سفارش تیمی" }));
    await user.click(await screen.findByLabelText("تیم / باشگاه (مشتری)"));
    await user.click(await screen.findByRole("option", { name: /باشگاه پارس/ }));
    await user.type(screen.getByLabelText("نام تیم روی سفارش"), "تیم نوجوانان");
    await user.click(screen.getByLabelText("مدل لباس"));
    expect(await screen.findByRole("option", { name: /پیراهن مدل ۱$/ })).toBeInTheDocument();
    expect(screen.queryByRole("option", { name: /قرمز/ })).toBeNull();
    await user.click(screen.getByRole("option", { name: /پیراهن مدل ۱$/ }));
    await user.type(screen.getByLabelText("بازیکنان — هر خط: نام، شماره، سایز"), roster);
  }

  it("refuses a roster number that is no number and keeps the quote disabled", async () => {
    stubApi("get", "/varzeshi/team-orders", []);
    const { user } = page();
    await fill(user, "علی، ۱۰، m{Enter}{Enter}رضا، ده، l");
    expect(screen.getByTestId("roster-summary")).toHaveTextContent("۲ بازیکن، M: ۱، L: ۱");
    expect(screen.getByRole("alert")).toHaveTextContent("شماره نامعتبر در خط ۳: ده (رضا، ده، l)");
    expect(screen.getByRole("button", { name: "محاسبه مبلغ" })).toBeDisabled();
    await user.clear(screen.getByLabelText("بازیکنان — هر خط: نام، شماره، سایز"));
    await user.type(screen.getByLabelText("بازیکنان — هر خط: نام، شماره، سایز"), "رضا، ۵، l");
    expect(screen.getByRole("button", { name: "محاسبه مبلغ" })).toBeEnabled();
  });

  it("quotes with an empty attrs for a blank colour, drops the quote on a roster edit, keeps it on a date change, and posts the deposit", async () => {
    stubApi("get", "/varzeshi/team-orders", []);
    stubTreasury();
    const { user } = page();
    await fill(user, "علی، ۱۰، m");
    const quotes = stubApi("post", "/varzeshi/team-orders/quote", { total: "25000000", minDeposit: "10000000" });
    await user.click(screen.getByRole("button", { name: "محاسبه مبلغ" }));
    await screen.findByTestId("team-quote");
    expect(quotes[0].body).toEqual({
      personId: "club-1",
      teamName: "تیم نوجوانان",
      itemId: "m1",
      attrs: {},
      players: [{ name: "علی", number: 10, size: "M" }],
      printFee: "450000",
    });
    await user.clear(screen.getByLabelText("تاریخ تحویل"));
    await user.type(screen.getByLabelText("تاریخ تحویل"), "1405/02/10");
    expect(screen.getByTestId("team-quote")).toBeInTheDocument();
    await user.type(screen.getByLabelText("بازیکنان — هر خط: نام، شماره، سایز"), "{Enter}رضا، ۷، l");
    expect(screen.queryByTestId("team-quote")).toBeNull();
    expect(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" })).toBeDisabled();

    await user.type(screen.getByLabelText("رنگ (اگر مدل چند رنگ دارد)"), " قرمز ");
    await user.click(screen.getByRole("button", { name: "محاسبه مبلغ" }));
    await screen.findByTestId("team-quote");
    expect(quotes[1].body).toMatchObject({ attrs: { رنگ: "قرمز" }, players: [{ number: 10 }, { name: "رضا", number: 7, size: "L" }] });
    await user.click(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" }));
    expect(await screen.findByText("بیعانه سفارش تیم نوجوانان (حداقل)")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/varzeshi/team-orders", { number: 31 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("سفارش تیمی ۳۱ ثبت شد");
    const body = posted[0].body as Record<string, unknown>;
    expect(body).toMatchObject({ itemId: "m1", deposit: [{ method: "cash", amount: "10000000" }], opId: expect.any(String) });
    expect(body.dueAt).toEqual(expect.stringMatching(/^2026-04-30T/));
    expect(body).not.toHaveProperty("mode");
  });

  it("clears the shown quote when a new quote fails", async () => {
    stubApi("get", "/varzeshi/team-orders", []);
    stubTreasury();
    const { user } = page();
    await fill(user, "علی، ۱۰، m");
    stubApi("post", "/varzeshi/team-orders/quote", { total: "25000000", minDeposit: "10000000" });
    await user.click(screen.getByRole("button", { name: "محاسبه مبلغ" }));
    await screen.findByTestId("team-quote");
    stubError("post", "/varzeshi/team-orders/quote", 409, { message: "مدل موجود نیست" });
    await user.click(screen.getByRole("button", { name: "محاسبه مبلغ" }));
    await screen.findByText("مدل موجود نیست");
    expect(screen.queryByTestId("team-quote")).toBeNull();
  });
});
