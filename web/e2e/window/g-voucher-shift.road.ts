// Road g: a two-line voucher saved as temporary and finalised from the list;
// then a cash shift opened on the cash box and closed with its count.
import { describe, expect, it } from "vitest";
import type { Account } from "@/shared/account-lookups";
import { account } from "@/test/fixtures/ledger";
import { agencyContext } from "@/test/fixtures/answers";
import type { ServiceCall } from "../browser";
import { roadChart, voucherBooks } from "../services/ledger";
import { frameAnswers, sent } from "../steps";
import { enterLoggedIn, followMenu } from "./roads";
import { click, doubleClick, find, FIRST_LOAD_MS, notice, type, until, useWindow } from "./window";

const road = useWindow("g");

/** The books and the cash shifts of the service. */
function booksAndShifts() {
  const chart: Account[] = [...roadChart(), account({ id: "a-petty", code: "1104", name: "تنخواه گردان", parentId: "l11" })];
  const shift = {
    id: "s1",
    number: 12,
    cashBoxId: "cb1",
    openedAt: "2026-04-21T08:30:00Z",
    closedAt: null as string | null,
    expectedCash: null as string | null,
    countedCash: null as string | null,
    difference: null as string | null,
  };
  let shiftState: "none" | "open" | "closed" = "none";
  return {
    ...voucherBooks(chart).answers,
    "GET /treasury/cashboxes": [{ id: "cb1", code: "1", name: "صندوق سالن", kind: "cash", detailAccountId: null, isActive: true }],
    "GET /treasury/banks": [],
    "GET /treasury/pos": [],
    "GET /treasury/shifts/current": () => ({ body: shiftState === "open" ? shift : null }),
    "GET /treasury/shifts": () => ({ body: shiftState === "none" ? [] : [shift] }),
    "POST /treasury/shifts": () => {
      shiftState = "open";
      return { body: { id: "s1" } };
    },
    "GET /treasury/shifts/s1/report": {
      sales: { count: 0, total: "0" },
      returns: { count: 0, total: "0" },
      expectedCash: "500000",
      byMethod: {},
    },
    "POST /treasury/shifts/s1/close": ({ body }: ServiceCall) => {
      shiftState = "closed";
      const counted = (body as { countedCash: string }).countedCash;
      Object.assign(shift, { closedAt: "2026-04-21T17:00:00Z", expectedCash: "500000", countedCash: counted, difference: String(BigInt(counted) - 500000n) });
      return { body: {} };
    },
  };
}

describe("window road g", () => {
  it("saves a voucher and finalises it, then opens and closes a cash shift", async () => {
    const { service } = road;
    service.serve({ "GET /tenant": agencyContext(), ...frameAnswers(), "GET /tax/rates": [], "GET /promotions/active": [], ...booksAndShifts() });
    await road.start();
    const d = () => road.driver;
    const accountBox = (nth: number) => ({ role: "combobox", name: "حساب", nth }) as const;

    await road.step("a new voucher", async () => {
      await enterLoggedIn(d(), "/");
      await followMenu(d(), "اسناد", /^\/accounting\/vouchers\/?$/);
      await click(d(), { role: "button", name: /سند جدید/ }, FIRST_LOAD_MS);
      await find(d(), { role: "heading", name: "سند جدید" }, FIRST_LOAD_MS);
    });
    await road.step("two lines, balanced by a double click", async () => {
      await type(d(), accountBox(0), "1104");
      await click(d(), { role: "option", name: /1104.*تنخواه گردان/ });
      await type(d(), { role: "textbox", name: "بدهکار", nth: 0 }, "500000");
      await type(d(), accountBox(1), "1102");
      await click(d(), { role: "option", name: /1102.*بانک ملت/ });
      await find(d(), { text: "(اختلاف ۵۰۰٬۰۰۰)" });
      const credit = { role: "textbox", name: "بستانکار", nth: 1 } as const;
      await doubleClick(d(), credit);
      await until("the balancing credit", async () => (await find(d(), credit)).getAttribute("value"), "500٬000");
    });
    await road.step("saved as temporary", async () => {
      await click(d(), { role: "button", name: /ثبت موقت/ });
      await notice(d(), "سند ۱ ذخیره شد");
      const [saved] = sent(service.calls, "POST /accounting/vouchers");
      expect(saved.body).toMatchObject({
        status: "temporary",
        date: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/),
        lines: [
          { accountId: "a-petty", debit: "500000", credit: "0" },
          { accountId: "a-bank", debit: "0", credit: "500000" },
        ],
      });
    });
    await road.step("finalised from the list", async () => {
      await followMenu(d(), "اسناد", /^\/accounting\/vouchers\/?$/);
      await click(d(), { role: "checkbox", name: "انتخاب سند ۱" }, FIRST_LOAD_MS);
      await click(d(), { role: "button", name: "قطعی کردن ۱ سند" });
      await notice(d(), "۱ سند قطعی شد");
      expect(sent(service.calls, "POST /accounting/vouchers/finalize").map((c) => c.body)).toEqual([{ ids: ["v-1"] }]);
      await find(d(), { role: "cell", text: "قطعی" });
    });
    await road.step("a cash shift opened", async () => {
      await d().get("kelvaro://localhost/treasury/shifts/");
      await until(
        "the cash box",
        async () => (await find(d(), { role: "combobox", name: "صندوق" }, FIRST_LOAD_MS)).getAttribute("value"),
        "cb1",
      );
      await type(d(), { role: "textbox", name: "موجودی اول شیفت" }, "500000");
      await click(d(), { role: "button", name: "شروع شیفت" });
      await notice(d(), "شیفت باز شد");
      expect(sent(service.calls, "POST /treasury/shifts").map((c) => c.body)).toEqual([{ cashBoxId: "cb1", openingCash: "500000" }]);
      await find(d(), { text: "شیفت باز شماره ۱۲" });
    });
    await road.step("the shift closed with its count", async () => {
      await click(d(), { role: "button", name: "بستن شیفت (Z-Report)" });
      const dialog = { role: "dialog", name: "بستن شیفت" } as const;
      await type(d(), { role: "textbox", name: "نقد شمارش‌شده", within: dialog }, "499000");
      await find(d(), { text: "کسری صندوق: ۱٬۰۰۰ (سند خودکار صادر می‌شود)", within: dialog });
      await click(d(), { role: "button", name: "بستن و ثبت", within: dialog });
      await notice(d(), "شیفت بسته شد");
      expect(sent(service.calls, "POST /treasury/shifts/s1/close").map((c) => c.body)).toEqual([{ countedCash: "499000" }]);
      expect(service.refused).toEqual([]);
      expect(service.unexpected).toEqual([]);
    });
  });
});
