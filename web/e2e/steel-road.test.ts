import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { installShellBridge, shellCalls } from "./bridge";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

const r16 = {
  itemId: "r16",
  category: "میلگرد",
  name: "میلگرد ۱۶",
  code: "R16",
  pieceKg: "18.960",
  pieceUnit: "شاخه",
  pricePerKg: "315000",
  previousPerKg: null,
  changedAt: null,
  pricePerPiece: "5972400",
  pricePerTon: "315000000",
  stockPieces: 1200,
  stockKg: "22752",
};

/** The yard as the stubbed service keeps it: the board's price and the one note written on the road. */
function steelService() {
  const yard = {
    price: "315000",
    note: null as null | Record<string, unknown>,
  };
  const board = () => [{ ...r16, pricePerKg: yard.price, previousPerKg: yard.price === "315000" ? null : "315000" }];
  const openNotes = () => (yard.note && yard.note.status !== "invoiced" ? [yard.note] : []);
  return {
    yard,
    answers: {
      "GET /tenant": agencyContext(),
      ...frameAnswers(),
      ...counterAnswers,
      "GET /ahan/board": () => ({ body: board() }),
      "POST /ahan/prices": ({ body }: ServiceCall) => {
        yard.price = (body as { rows: { pricePerKg: string }[] }).rows[0].pricePerKg;
        return { body: { changed: 1 } };
      },
      "GET /persons": { items: [{ id: "p1", displayName: "ساختمانی آرمان", mobile: "09120000002" }], total: 1 },
      "GET /ahan/loadings": () => ({ body: openNotes() }),
      "POST /ahan/loadings": () => {
        yard.note = {
          id: "n1",
          number: 501,
          createdAt: new Date().toISOString(),
          person: { displayName: "ساختمانی آرمان" },
          driver: "رضا",
          plate: "",
          destination: "",
          lines: [{ id: "l1", name: "میلگرد ۱۶", pieces: 200, actualKg: null }],
          cuts: 0,
          theoreticalKg: "3792.000",
          pricing: "weighed",
          tareKg: null,
          grossKg: null,
          netKg: null,
          diffPercent: null,
          status: "open",
          invoiceNumber: null,
        };
        return { body: undefined };
      },
      "POST /ahan/loadings/n1/weigh": ({ body }: ServiceCall) => {
        const { stage, kg } = body as { stage: string; kg: string };
        if (stage === "tare") {
          yard.note = { ...yard.note, tareKg: kg, status: "weighed-empty" };
          return { body: { netKg: null } };
        }
        const net = String(Number(kg) - Number(yard.note!.tareKg));
        yard.note = { ...yard.note, grossKg: kg, netKg: net, diffPercent: 0.5, status: "loaded" };
        return { body: { netKg: net } };
      },
      "GET /ahan/loadings/n1/preview": { total: "1745000000" },
      "POST /ahan/loadings/n1/invoice": () => {
        yard.note = { ...yard.note, status: "invoiced", invoiceNumber: 1042 };
        return { body: { invoice: { number: 1042 } } };
      },
    },
  };
}

describe("steel yard road", () => {
  it("sets the day's price, writes a weighed note, weighs it typed and from the scale and invoices it in cash", async () => {
    const page = await shared.browser.context.newPage();
    await installShellBridge(page, { scaleLine: "ST,GS,+019700.0kg" });
    const { answers } = steelService();
    const service = await stubService(page, answers);
    await storeSession(page, shared.site.url, "t-safar-1", { "kelvaro.device": JSON.stringify({ scalePort: "COM3" }) });

    // ---- the day's price ----
    await page.goto(`${shared.site.url}/ahan/board/`);
    const newPrice = page.getByLabel("قیمت جدید میلگرد ۱۶");
    await newPrice.waitFor({ timeout: FIRST_LOAD_MS });
    await newPrice.fill("319000");
    await page.getByRole("button", { name: "ثبت قیمت روز (۱)" }).click();
    await page.getByText("قیمت ۱ مقطع ثبت شد").waitFor();
    expect(sent(service.calls, "POST /ahan/prices")[0].body).toMatchObject({ rows: [{ itemId: "r16", pricePerKg: "319000" }] });
    await page.getByRole("button", { name: "ثبت قیمت روز (۰)" }).waitFor();

    // ---- a weighed note ----
    await page.goto(`${shared.site.url}/ahan/loadings/`);
    await page.getByRole("button", { name: "حواله جدید" }).click({ timeout: FIRST_LOAD_MS });
    const form = page.getByRole("dialog", { name: "حواله بارگیری جدید" });
    await form.getByRole("combobox", { name: "مشتری" }).click();
    await form.getByRole("option", { name: /ساختمانی آرمان/ }).click();
    await expect.poll(() => form.getByLabel("مقطع ردیف ۱").locator("option").count()).toBe(2);
    await form.getByLabel("مقطع ردیف ۱").selectOption("r16");
    await form.getByLabel("تعداد ردیف ۱").fill("۲۰۰");
    await form.getByLabel("راننده", { exact: true }).fill("رضا");
    await form.getByRole("button", { name: "ثبت حواله" }).click();
    await page.getByText("حواله ثبت شد").waitFor();
    expect(sent(service.calls, "POST /ahan/loadings")[0].body).toMatchObject({
      personId: "p1",
      lines: [{ itemId: "r16", pieces: "200" }],
      pricing: "weighed",
      cuts: 0,
    });

    // ---- empty, typed ----
    await page.getByRole("button", { name: "وزن خالی حواله ۵۰۱" }).click();
    const tare = page.getByRole("dialog", { name: "وزن خالی — حواله ۵۰۱" });
    await tare.getByLabel("وزن (کیلوگرم)").fill("14250");
    await tare.getByRole("button", { name: "ثبت وزن" }).click();
    await page.getByText("وزن خالی ثبت شد").waitFor();
    await tare.waitFor({ state: "detached" });

    // ---- full, from the scale ----
    await page.getByRole("button", { name: "وزن پر حواله ۵۰۱" }).click();
    const gross = page.getByRole("dialog", { name: "وزن پر — حواله ۵۰۱" });
    await gross.getByRole("button", { name: "خواندن از باسکول" }).click();
    await expect.poll(() => gross.getByLabel("وزن (کیلوگرم)").inputValue()).toBe("019700٫0");
    await gross.getByText("خالص ۵٬۴۵۰ کیلو").waitFor();
    await gross.getByRole("button", { name: "ثبت وزن" }).click();
    await page.getByText("وزن خالص ۵٬۴۵۰ کیلو").waitFor();
    expect(sent(service.calls, "POST /ahan/loadings/n1/weigh").map((c) => c.body)).toEqual([
      { stage: "tare", kg: "14250" },
      { stage: "gross", kg: "019700.0" },
    ]);
    const scale = (await shellCalls(page)).filter((c) => c.command === "read_scale");
    expect(scale.map((c) => c.args)).toEqual([{ port: "COM3", baud: 9600 }]);

    // ---- the invoice, in cash ----
    await page.getByRole("button", { name: "صدور فاکتور حواله ۵۰۱" }).click();
    const settle = page.getByRole("dialog", { name: "فاکتور حواله ۵۰۱ — ساختمانی آرمان" });
    const confirm = settle.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    await page.getByText("فاکتور ۱۰۴۲ صادر شد").waitFor();
    const invoices = sent(service.calls, "POST /ahan/loadings/n1/invoice");
    expect(invoices).toHaveLength(1);
    expect(invoices[0].body).toMatchObject({
      payments: [{ method: "cash", amount: "1745000000", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    await page.getByText("حواله‌ای نیست").waitFor();
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});
