import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { bankAccount, cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { SimplePage } from "./index";

const today = { sold: { amount: "100" }, bought: { amount: "0" }, received: "0", paid: "0", spent: "0", cash: "5", theyOweUs: "0", weOwe: "0", feed: [] };
const render = (tenant = testTenantContext()) => renderWithProviders(<ToastProvider><SimplePage /></ToastProvider>, { tenant });

describe("simple home", () => {
  it("shows only the tiles the permissions allow", async () => {
    stubApi("get", "/simple/today", today);
    render(testTenantContext({ me: { permissions: ["purchase.invoice.create"], mode: "simple", role: "x" } } as never));
    expect(await screen.findByText("هنوز چیزی ثبت نشده")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "خریدم" })).toBeInTheDocument();
    for (const name of ["فروختم", "پول گرفتم", "پول دادم", "هزینه کردم"]) expect(screen.queryByText(name)).toBeNull();
  });

  it("pays by transfer with one opId across a failed retry", async () => {
    stubApi("get", "/simple/today", today);
    stubTreasury([cashBox("box-1", "صندوق")], [bankAccount("bank-1", "ملت", "جاری")]);
    stubApi("get", "/persons", { items: [{ id: "p1", code: "1", kind: "real", displayName: "علی کریمی", mobile: null }], total: 1 });
    let answers = 0;
    const sent = stubApi("post", "/treasury/txns", () =>
      ++answers === 1 ? new Response(JSON.stringify({ message: "خطای موقت" }), { status: 503, headers: { "content-type": "application/json" } }) : { id: "t1" });
    const { user } = render();
    await user.click(await screen.findByRole("button", { name: "پول دادم" }));
    const dialog = await screen.findByRole("dialog", { name: "به چه کسی پول دادید؟" });
    await user.click(within(dialog).getByRole("combobox", { name: "به" }));
    await user.click(await within(dialog).findByRole("option", { name: /علی کریمی/ }));
    await user.type(within(dialog).getByLabelText("چقدر؟ (ریال)"), "250000");
    await user.selectOptions(within(dialog).getByLabelText("روش پرداخت"), "transfer");
    const submit = within(dialog).getByRole("button", { name: "ثبت" });
    expect(submit).toBeDisabled();
    await user.selectOptions(within(dialog).getByLabelText("حساب بانکی"), "bank-1");
    await user.click(submit);
    expect(await screen.findByText("خطای موقت")).toBeInTheDocument();
    await user.click(submit);
    expect(await screen.findByText("ثبت شد")).toBeInTheDocument();
    const [first, second] = sent.map((c) => c.body as Record<string, unknown>);
    expect(first.opId).toBe(second.opId);
    const { opId: _o, date, ...rest } = second;
    expect(date).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    expect(rest).toEqual({ type: "payment", personId: "p1", description: "",
      lines: [{ method: "transfer", amount: "250000", cashBoxId: null, bankAccountId: "bank-1" }] });
  });

  it("records an expense from the cash box with the line's members at the top", async () => {
    stubApi("get", "/simple/today", today);
    stubTreasury([cashBox("box-1", "صندوق")], []);
    stubApi("get", "/simple/expense-categories", [{ key: "rent", title: "اجاره" }]);
    const sent = stubApi("post", "/simple/expense", {});
    const { user } = render();
    await user.click(await screen.findByRole("button", { name: "هزینه کردم" }));
    const dialog = await screen.findByRole("dialog", { name: "برای چه هزینه کردید؟" });
    await user.click(await within(dialog).findByRole("button", { name: "اجاره" }));
    await user.type(within(dialog).getByLabelText("چقدر؟ (ریال)"), "۵۰۰۰");
    await user.selectOptions(within(dialog).getByLabelText("صندوق"), "box-1");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("هزینه ثبت شد")).toBeInTheDocument();
    const { opId, date: _d, ...rest } = sent[0].body as Record<string, unknown>;
    expect(opId).toEqual(expect.any(String));
    expect(rest).toEqual({ categoryKey: "rent", description: "", method: "cash", amount: "5000", cashBoxId: "box-1", bankAccountId: null });
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });
});
