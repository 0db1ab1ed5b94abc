import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { REFUSAL_NOTICE, ToastProvider, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { bankAccount, cashBox, chartAccount, stubTreasury } from "@/test/fixtures/treasury";
import { PettyPage, type PettyClaim } from "./index";

afterEach(() => vi.restoreAllMocks());

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <PettyPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "حسابدار" } }) },
  );
}

function claim(over: Partial<PettyClaim> & { id: string }): PettyClaim {
  return { number: 3, date: "2026-04-21", cashBoxId: "f1", description: "خرید دفتر", total: "500000", status: "draft", voucherId: null, lines: [], ...over };
}

function stubLookups(boxes = [cashBox("c1", "صندوق اصلی"), cashBox("f1", "تنخواه دفتر", { kind: "petty", isActive: false })]) {
  stubTreasury(boxes, [bankAccount("k1", "ملت", "جاری")]);
  stubApi("get", "/accounting/accounts", [
    chartAccount({ id: "a1", code: "8101", name: "هزینه پذیرایی" }),
    chartAccount({ id: "a2", code: "8102", name: "هزینه تفصیلی", requiresDetail: true }),
    chartAccount({ id: "a3", code: "4101", name: "فروش", type: "revenue" }),
    chartAccount({ id: "a4", code: "5101", name: "بهای تمام‌شده", type: "cogs" }),
  ]);
  stubApi("get", "/accounting/cost-centers", [{ id: "cc1", code: "1", name: "اداری", isActive: true }]);
}

async function chooseAccount(user: UserEvent, box: HTMLElement, name: RegExp) {
  await user.click(box);
  await user.click(await screen.findByRole("option", { name }));
}

describe("petty cash claims", () => {
  it("keeps a row with an amount and no account from being saved, and sends only filled rows", async () => {
    stubLookups();
    stubApi("get", "/finance/petty-claims", []);
    const posts = stubApi("post", "/finance/petty-claims", { id: "pc1" });
    const { user } = renderPage();
    await user.click((await screen.findAllByRole("button", { name: "صورت هزینه جدید" }))[0]);
    const dialog = await screen.findByRole("dialog", { name: "صورت هزینه تنخواه" });
    expect(within(dialog).getByLabelText("تنخواه")).toHaveDisplayValue("تنخواه دفتر");
    expect(within(dialog).queryByRole("button", { name: "حذف" })).toBeNull();

    const accountBox = within(dialog).getAllByRole("combobox", { name: "حساب هزینه" })[0];
    await user.click(accountBox);
    expect(within(await screen.findByRole("listbox")).getAllByRole("option").map((o) => o.textContent)).toEqual(["8101 هزینه پذیرایی", "5101 بهای تمام‌شده"]);
    await user.click(screen.getByRole("option", { name: /هزینه پذیرایی/ }));
    await user.type(within(dialog).getAllByLabelText("مبلغ هزینه")[0], "500000");
    await user.click(within(dialog).getByRole("button", { name: "+ ردیف" }));
    await user.type(within(dialog).getAllByLabelText("مبلغ هزینه")[1], "200000");
    await user.click(within(dialog).getByRole("button", { name: "+ ردیف" }));

    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    expect(within(dialog).getByText("۷۰۰٬۰۰۰")).toBeInTheDocument();
    expect(save).toBeDisabled();
    expect(within(dialog).getByText("برای هر ردیف مبلغ‌دار حساب هزینه را انتخاب کنید")).toBeInTheDocument();

    await chooseAccount(user, within(dialog).getAllByRole("combobox", { name: "حساب هزینه" })[1], /بهای تمام‌شده/);
    await user.selectOptions(within(dialog).getAllByLabelText("مرکز هزینه")[1], "cc1");
    expect(save).toBeEnabled();
    await user.click(save);
    await screen.findByText("صورت هزینه ذخیره شد");
    expect(posts[0].body).toEqual({
      cashBoxId: "f1",
      date: todayIso(),
      description: "",
      lines: [
        { accountId: "a1", amount: "500000", description: "", costCenterId: null },
        { accountId: "a4", amount: "200000", description: "", costCenterId: "cc1" },
      ],
    });
  });

  it("keeps a claim whose second amount was refused from being saved without that row", async () => {
    stubLookups();
    stubApi("get", "/finance/petty-claims", []);
    const posts = stubApi("post", "/finance/petty-claims", { id: "pc1" });
    const { user } = renderPage();
    await user.click((await screen.findAllByRole("button", { name: "صورت هزینه جدید" }))[0]);
    const dialog = await screen.findByRole("dialog", { name: "صورت هزینه تنخواه" });
    await chooseAccount(user, within(dialog).getAllByRole("combobox", { name: "حساب هزینه" })[0], /هزینه پذیرایی/);
    await user.type(within(dialog).getAllByLabelText("مبلغ هزینه")[0], "500000");
    await user.click(within(dialog).getByRole("button", { name: "+ ردیف" }));
    await chooseAccount(user, within(dialog).getAllByRole("combobox", { name: "حساب هزینه" })[1], /بهای تمام‌شده/);
    await user.type(within(dialog).getAllByLabelText("مبلغ هزینه")[1], "2.5");

    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    expect(within(dialog).getByText(REFUSAL_NOTICE)).toBeInTheDocument();
    await user.type(within(dialog).getAllByLabelText("مبلغ هزینه")[0], "{Enter}");
    expect(posts).toHaveLength(0);

    await user.type(within(dialog).getAllByLabelText("مبلغ هزینه")[1], "{Backspace}{Backspace}0000");
    expect(save).toBeEnabled();
    await user.click(save);
    await screen.findByText("صورت هزینه ذخیره شد");
    expect((posts[0].body as { lines: { amount: string }[] }).lines.map((l) => l.amount)).toEqual(["500000", "20000"]);
  });

  it.each([
    ["with a top-up from a bank", true, { method: "transfer", cashBoxId: null, bankAccountId: "k1" }],
    ["without a top-up", false, null],
  ])("approves %s", async (_case, topUp, replenish) => {
    stubLookups();
    stubApi("get", "/finance/petty-claims", [claim({ id: "pc1" })]);
    const posts = stubApi("post", "/finance/petty-claims/:id/post", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تأیید و ثبت سند" }));
    const dialog = await screen.findByRole("dialog", { name: "تأیید صورت هزینه" });
    const ok = within(dialog).getByRole("button", { name: "ثبت" });
    expect(ok).toBeDisabled();
    if (topUp) {
      await waitFor(() => expect(within(dialog).getByRole("option", { name: "صندوق اصلی" })).toBeInTheDocument());
      await user.selectOptions(within(dialog).getByLabelText("صندوق"), "c1");
      await user.selectOptions(within(dialog).getByLabelText("روش پرداخت"), "transfer");
      expect(ok).toBeDisabled();
      await waitFor(() => expect(within(dialog).getByRole("option", { name: "ملت - جاری" })).toBeInTheDocument());
      await user.selectOptions(within(dialog).getByLabelText("حساب بانکی"), "k1");
    } else {
      await user.click(within(dialog).getByRole("checkbox", { name: "شارژ مجدد تنخواه به همین مبلغ" }));
      expect(within(dialog).queryByLabelText("روش پرداخت")).toBeNull();
    }
    await user.click(ok);
    await screen.findByText("سند تسویه تنخواه ثبت شد");
    expect(posts[0].body).toEqual({ replenish, opId: expect.any(String) });
  });

  it("shows a posted claim with its voucher and void only, and voids after confirmation", async () => {
    stubLookups();
    stubApi("get", "/finance/petty-claims", [claim({ id: "pc1", status: "posted", voucherId: "v9" })]);
    const voids = stubApi("post", "/finance/petty-claims/:id/void");
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = renderPage();
    const row = (await screen.findByText("خرید دفتر")).closest("tr")!;
    expect(within(row).getByText("تنخواه دفتر")).toBeInTheDocument();
    expect(within(row).getByRole("link", { name: "سند" })).toHaveAttribute("href", "/accounting/voucher?id=v9");
    expect(within(row).queryByRole("button", { name: "ویرایش" })).toBeNull();
    expect(within(row).queryByRole("button", { name: "تأیید و ثبت سند" })).toBeNull();
    await user.click(within(row).getByRole("button", { name: "ابطال" }));
    await screen.findByText("باطل شد");
    expect(window.confirm).toHaveBeenCalledWith("صورت هزینه باطل شود؟");
    expect(voids).toHaveLength(1);
  });

  it("shows the hint and no new claim without a petty fund, and a failed list with retry", async () => {
    stubLookups([cashBox("c1", "صندوق اصلی")]);
    stubError("get", "/finance/petty-claims", 500, { message: "سرویس در دسترس نیست" });
    renderPage();
    await screen.findByText("تنخواهی تعریف نشده");
    await screen.findByText("سرویس در دسترس نیست");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "صورت هزینه جدید" })).toBeNull();
  });
});
