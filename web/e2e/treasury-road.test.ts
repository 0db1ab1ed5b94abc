import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import type { Cheque, TreasuryTxnRow } from "@/accounting/treasury";
import { useSiteAndBrowser, stubService, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

/**
 * The treasury of the service: a receipt is listed with its lines, and each
 * cheque line enters the register as a received cheque in hand; an action
 * moves the cheque on as the service would.
 */
function treasuryDesk() {
  const txns: TreasuryTxnRow[] = [];
  const cheques: Cheque[] = [];
  const NEXT: Record<string, string> = { deposit: "deposited", clear: "cleared", bounce: "bounced", return: "returned" };
  return {
    "GET /treasury/cashboxes": [{ id: "box-1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: "d-1", isActive: true }],
    "GET /treasury/banks": [
      { id: "bank-1", bankName: "ملت", title: "جاری", accountNo: null, sheba: null, cardNo: null, detailAccountId: "d-2", isActive: true },
    ],
    "GET /treasury/pos": [],
    "GET /accounting/accounts": [],
    "GET /persons": { items: [{ id: "p-1", code: "1", kind: "real", displayName: "شرکت سفرگستر", mobile: "09121111111" }], total: 1 },
    "GET /treasury/txns": () => ({ body: { items: txns } }),
    "POST /treasury/txns": ({ body }: ServiceCall) => {
      const b = body as { type: string; date: string; lines: { method: string; amount: string; cheque?: { number: string; dueDate: string } }[] };
      const total = b.lines.reduce((s, l) => s + BigInt(l.amount), 0n).toString();
      txns.unshift({ id: "tx-1", number: 501, type: b.type, date: b.date, personName: "شرکت سفرگستر", description: null, lines: b.lines, total, status: "final" });
      for (const line of b.lines) {
        if (line.method !== "cheque" || !line.cheque) continue;
        cheques.push({
          id: `q-${cheques.length + 1}`,
          direction: "in",
          status: "in-hand",
          number: line.cheque.number,
          sayadId: null,
          bankName: null,
          dueDate: line.cheque.dueDate,
          amount: line.amount,
          personName: "شرکت سفرگستر",
          purpose: null,
        });
      }
      return { body: { id: "tx-1", number: 501 } };
    },
    "GET /treasury/cheques": ({ url }: ServiceCall) => {
      const statuses = url.searchParams.get("status")?.split(",");
      const items = cheques.filter((c) => c.direction === url.searchParams.get("direction") && (!statuses || statuses.includes(c.status)));
      return { body: { items, sum: items.reduce((s, c) => s + BigInt(c.amount), 0n).toString() } };
    },
    "POST /treasury/cheques/q-1/action": ({ body }: ServiceCall) => {
      const cheque = cheques.find((c) => c.id === "q-1")!;
      cheque.status = NEXT[(body as { action: string }).action];
      return { body: { ok: true } };
    },
  };
}

describe("treasury road", () => {
  it("records a receipt paid half in cash and half by cheque, then deposits the cheque and clears it", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      ...frameAnswers(),
      "GET /tenant": agencyContext(),
      ...treasuryDesk(),
    });
    await storeSession(page, shared.site.url, "t-safar-1");

    // ---- the receipt ----
    await page.goto(`${shared.site.url}/treasury/transactions/`);
    await page.getByText("سندی ثبت نشده است").waitFor({ timeout: FIRST_LOAD_MS });
    // The header's: the empty list offers the same action.
    await page.getByRole("button", { name: "دریافت", exact: true }).first().click();
    const entry = page.getByRole("dialog", { name: "دریافت وجه" });
    await entry.waitFor();
    await entry.getByRole("combobox", { name: "شخص" }).click();
    await entry.getByRole("option", { name: /شرکت سفرگستر/ }).click();
    await entry.getByRole("textbox", { name: "مبلغ" }).pressSequentially("۲۰۰۰۰۰۰");
    expect(await entry.getByRole("textbox", { name: "مبلغ" }).inputValue()).toBe("2000000");
    await entry.getByRole("button", { name: "ادامه" }).click();

    const settle = page.getByRole("dialog", { name: "روش دریافت" });
    await settle.waitFor();
    const cash = settle.getByRole("textbox", { name: "مبلغ" });
    await cash.fill("");
    await cash.pressSequentially("1000000");
    await settle.getByRole("button", { name: "روش دیگر" }).click();
    await settle.getByRole("combobox", { name: "روش" }).nth(1).selectOption("cheque");
    await settle.getByRole("textbox", { name: "شماره چک" }).fill("778899");
    await settle.getByRole("textbox", { name: "سررسید" }).pressSequentially("14051201");
    await settle.getByRole("button", { name: /ثبت نهایی/ }).click();
    await page.getByText("ثبت شد").first().waitFor();
    await entry.waitFor({ state: "detached" });

    const receipts = sent(service.calls, "POST /treasury/txns");
    expect(receipts).toHaveLength(1);
    const { opId, date, ...receipt } = receipts[0].body as Record<string, unknown>;
    expect(opId).toMatch(UUID);
    expect(date).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    expect(receipt).toStrictEqual({
      type: "receipt",
      personId: "p-1",
      counterAccountId: null,
      description: "",
      lines: [
        { method: "cash", amount: "1000000", cashBoxId: "box-1" },
        { method: "cheque", amount: "1000000", cheque: { number: "778899", dueDate: "2027-02-20" } },
      ],
    });

    const row = page.getByRole("row").filter({ hasText: "۵۰۱" });
    await row.waitFor();
    expect(await row.getByRole("cell").nth(4).textContent()).toBe("نقد، چک");
    expect(await row.getByRole("cell").nth(5).textContent()).toBe("۲٬۰۰۰٬۰۰۰");

    // ---- the cheque: deposited to the bank, then cleared ----
    await page.goto(`${shared.site.url}/treasury/cheques/`);
    const cheque = page.getByRole("row").filter({ hasText: "778899" });
    await cheque.waitFor({ timeout: FIRST_LOAD_MS });
    await cheque.getByText("نزد صندوق").waitFor();
    await cheque.getByRole("button", { name: "واگذاری به بانک" }).click();
    const deposit = page.getByRole("dialog");
    await deposit.getByRole("combobox", { name: "بانک" }).selectOption({ label: "ملت - جاری" });
    await deposit.getByRole("button", { name: "تأیید" }).click();
    await deposit.waitFor({ state: "detached" });
    await cheque.getByText("در جریان وصول").waitFor();

    await cheque.getByRole("button", { name: "وصول شد" }).click();
    const clear = page.getByRole("dialog");
    await clear.getByRole("button", { name: "تأیید" }).click();
    await clear.waitFor({ state: "detached" });
    // Cleared, the cheque leaves the open list.
    await cheque.waitFor({ state: "detached" });
    await page.getByRole("combobox", { name: "وضعیت" }).selectOption({ label: "همه" });
    await page.getByRole("row").filter({ hasText: "778899" }).getByText("وصول/پاس شده").waitFor();

    const actions = sent(service.calls, "POST /treasury/cheques/q-1/action").map((c) => c.body as Record<string, unknown>);
    expect(actions.map(({ action, bankAccountId, cashBoxId }) => ({ action, bankAccountId, cashBoxId }))).toEqual([
      { action: "deposit", bankAccountId: "bank-1", cashBoxId: null },
      { action: "clear", bankAccountId: null, cashBoxId: null },
    ]);
    expect(actions[0].opId).not.toBe(actions[1].opId);

    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});
