import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Account } from "@/shared/account-lookups";
import { account } from "@/test/fixtures/ledger";
import { agencyContext } from "@/test/fixtures/answers";
import { useSiteAndBrowser, stubService, type ServiceCall } from "./browser";
import { roadChart, voucherBooks } from "./services/ledger";
import { FIRST_LOAD_MS, frameAnswers, loginAnswers, logInByCode, menu, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

/**
 * The books of the service: accounts may be added; a voucher is stored as
 * sent and finalised by the batch call; the ledger lists the stored lines of
 * the asked account.
 */
function books() {
  const chart = roadChart();
  const { vouchers, answers } = voucherBooks(chart);
  return {
    ...answers,
    "POST /accounting/accounts": ({ body }: ServiceCall) => {
      const b = body as Account;
      chart.push(account({ ...b, id: "a-new", level: 3 }));
      return { body: { id: "a-new" } };
    },
    "GET /accounting/reports/ledger": ({ url }: ServiceCall) => {
      const id = url.searchParams.get("accountId");
      const name = chart.find((a) => a.id === id)!;
      let balance = 0n;
      const rows = vouchers.flatMap((v) =>
        v.lines
          .filter((l) => l.accountId === id)
          .map((l, i) => {
            balance += BigInt(l.debit) - BigInt(l.credit);
            return {
              id: `${v.id}-${i}`,
              voucher: { id: v.id, number: v.number, date: v.date, description: v.description },
              account: { code: name.code, name: name.name },
              detail: null,
              description: l.description,
              debit: l.debit,
              credit: l.credit,
              balance: balance.toString(),
            };
          }),
      );
      return {
        body: {
          opening: { debit: "0", credit: "0", balance: "0" },
          rows,
          totals: { debit: "0", credit: "0" },
          closing: { balance: balance.toString() },
        },
      };
    },
  };
}

describe("accounting road", () => {
  it("adds an account, writes a balanced voucher, finalises it from the list and exports its ledger", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      ...loginAnswers,
      ...frameAnswers(),
      "GET /tenant": agencyContext(),
      "GET /treasury/shifts/current": null,
      "GET /tax/rates": [],
      "GET /promotions/active": [],
      "GET /treasury/cashboxes": [],
      "GET /treasury/banks": [],
      "GET /treasury/pos": [],
      ...books(),
    });

    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");

    // ---- a subsidiary account under its proposed code ----
    await menu(page).getByRole("link", { name: /کدینگ حساب/ }).click();
    await page.waitForURL(/\/accounting\/accounts\/?$/);
    await page.getByRole("button", { name: "زیرحساب موجودی نقد" }).click({ timeout: FIRST_LOAD_MS });
    const dialog = page.getByRole("dialog");
    expect(await dialog.getByRole("textbox", { name: "کد" }).inputValue()).toBe("1103");
    await dialog.getByRole("textbox", { name: "نام" }).fill("تنخواه گردان");
    await dialog.getByRole("button", { name: "ذخیره" }).click();
    await page.getByRole("cell", { name: "تنخواه گردان", exact: true }).waitFor();
    expect(sent(service.calls, "POST /accounting/accounts")[0].body).toMatchObject({ code: "1103", parentId: "l11", name: "تنخواه گردان" });

    // ---- a two-line voucher balanced by double-click ----
    await menu(page).getByRole("link", { name: "اسناد", exact: true }).click();
    await page.waitForURL(/\/accounting\/vouchers\/?$/);
    await page.getByRole("button", { name: /سند جدید/ }).click();
    await page.getByRole("heading", { name: "سند جدید" }).waitFor({ timeout: FIRST_LOAD_MS });
    const accounts = page.getByRole("combobox", { name: "حساب", exact: true });
    await accounts.nth(0).click();
    await accounts.nth(0).fill("1103");
    await page.getByRole("option", { name: /1103.*تنخواه گردان/ }).click();
    await page.getByRole("textbox", { name: "بدهکار" }).nth(0).pressSequentially("500000");
    await accounts.nth(1).click();
    await accounts.nth(1).fill("1102");
    await page.getByRole("option", { name: /1102.*بانک ملت/ }).click();
    await page.getByText("(اختلاف ۵۰۰٬۰۰۰)").waitFor();
    await page.getByRole("textbox", { name: "بستانکار" }).nth(1).dblclick();
    expect(await page.getByRole("textbox", { name: "بستانکار" }).nth(1).inputValue()).toBe("500٬000");
    await page.getByRole("button", { name: /ثبت موقت/ }).click();
    await page.getByText("سند ۱ ذخیره شد").waitFor();
    await page.waitForURL(/\/accounting\/voucher\/?\?id=v-1$/);
    expect(sent(service.calls, "POST /accounting/vouchers")[0].body).toMatchObject({
      status: "temporary",
      lines: [
        { accountId: "a-new", debit: "500000", credit: "0" },
        { accountId: "a-bank", debit: "0", credit: "500000" },
      ],
    });

    // ---- finalised from the list ----
    await menu(page).getByRole("link", { name: "اسناد", exact: true }).click();
    await page.waitForURL(/\/accounting\/vouchers\/?$/);
    await page.getByRole("checkbox", { name: "انتخاب سند ۱" }).check({ timeout: FIRST_LOAD_MS });
    await page.getByRole("button", { name: "قطعی کردن ۱ سند" }).click();
    await page.getByText("۱ سند قطعی شد").waitFor();
    expect(sent(service.calls, "POST /accounting/vouchers/finalize")[0].body).toEqual({ ids: ["v-1"] });
    await page.getByRole("table").getByText("قطعی", { exact: true }).waitFor();

    // ---- its ledger, exported ----
    await menu(page).getByRole("link", { name: /دفتر حساب/ }).click();
    await page.waitForURL(/\/accounting\/ledger\/?$/);
    const picker = page.getByRole("combobox", { name: "حساب (گروه، کل یا معین)" });
    await picker.click({ timeout: FIRST_LOAD_MS });
    await picker.fill("1103");
    await page.getByRole("option", { name: /1103.*تنخواه گردان/ }).click();
    await page.locator("tbody").getByText("۵۰۰٬۰۰۰ بد").waitFor();
    const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "خروجی Excel" }).click()]);
    expect(download.suggestedFilename()).toBe("ledger.csv");
    const bytes = readFileSync((await download.path())!);
    const date = sent(service.calls, "POST /accounting/vouchers")[0].body as { date: string };
    expect(date.date).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    const text = bytes.toString("utf8");
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(text.slice(1)).toMatch(
      /^تاریخ,شماره سند,حساب,تفصیلی,شرح,بدهکار,بستانکار,مانده\r\n14\d\d\/\d\d\/\d\d,1,1103 تنخواه گردان,,,500000,0,500000$/,
    );
    expect(service.unexpected).toEqual([]);
  });
});
