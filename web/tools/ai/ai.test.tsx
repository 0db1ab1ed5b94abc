import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { bankAccount, cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { AiPage, type AiDraft, type AiInfo } from "./index";

const on: AiInfo = { provider: "claude", enabled: true, digest: { enabled: false, hour: 20, mobiles: [] } };
const render = (info: AiInfo = on) => {
  stubApi("get", "/ai", info);
  return renderWithProviders(<ToastProvider><AiPage /></ToastProvider>, { tenant: testTenantContext() });
};
const draft = (d: Partial<AiDraft>): AiDraft => ({
  kind: "receipt", amount: "5000000", method: null, categoryKey: null, summary: "دریافت ۵ میلیون", missing: [], candidates: [{ id: "p1", displayName: "رضایی" }], ...d,
});

describe("assistant", () => {
  it("keeps one pending question, caps a table at 20 rows, and drops a failed question", async () => {
    let release: () => void = () => {};
    const rows = Array.from({ length: 25 }, (_, i) => ({ name: `r${i}`, amount: String(i) }));
    let n = 0;
    const asked = stubApi("post", "/ai/ask", async () => {
      n += 1;
      if (n === 1) {
        await new Promise<void>((r) => { release = r; });
        return { answer: "خط اول\nخط دوم", outputs: [{ table: { columns: [{ key: "name", label: "نام", type: "text" }, { key: "amount", label: "مبلغ", type: "money" }], rows } }, { chart: { label: "فروش", points: [] } }] };
      }
      if (n === 2) return { answer: "دوباره", outputs: [{ chart: { label: "فروش", points: [{ x: "1403/01/01", y: null }] } }] };
      return new Response(JSON.stringify({ message: "خطای سرویس" }), { status: 500, headers: { "content-type": "application/json" } });
    });
    stubTreasury();
    const { user } = render();
    const input = await screen.findByRole("textbox", { name: "پرسش" });
    await user.type(input, "  فروش امروز  {Enter}");
    expect(await screen.findByText("در حال بررسی داده‌ها…")).toBeInTheDocument();
    expect(input).toHaveValue("");
    await user.type(input, "فروش امروز{Enter}");
    expect(screen.getByRole("button", { name: "بپرس" })).toBeDisabled();
    expect(asked).toHaveLength(1);
    expect(asked[0].body).toEqual({ question: "فروش امروز" });
    release();
    expect(await screen.findByText("r۱۹")).toBeInTheDocument();
    expect(screen.queryByText("r۲۰")).toBeNull();
    expect(screen.getAllByRole("table")).toHaveLength(1);
    await user.click(screen.getByRole("button", { name: "بپرس" }));
    expect(await screen.findByText("دوباره")).toBeInTheDocument();
    expect(screen.getAllByText("فروش امروز")).toHaveLength(2);
    expect(screen.getByRole("columnheader", { name: "روز" })).toBeInTheDocument();
    await user.type(input, "سود ماه");
    await user.click(screen.getByRole("button", { name: "بپرس" }));
    expect(await screen.findByText("خطای سرویس")).toBeInTheDocument();
    expect(screen.queryByText("سود ماه")).toBeNull();
    expect(screen.queryByText("در حال بررسی داده‌ها…")).toBeNull();
    await user.click(screen.getByRole("tab", { name: "ثبت با جمله" }));
    await user.click(screen.getByRole("tab", { name: "بپرس" }));
    expect(screen.getByText("دوباره")).toBeInTheDocument();
  });

  it.each([
    ["a card receipt into the chosen bank account", draft({ method: "card" }), [cashBox("box-1", "صندوق")], "card"],
    ["no method in a business without cash boxes", draft({}), [], "transfer"],
  ])("records %s", async (_name, reply, boxes, method) => {
    stubTreasury(boxes, [bankAccount("bank-1", "ملت", "جاری"), bankAccount("bank-2", "ملی", "پس‌انداز")]);
    stubApi("post", "/ai/draft", reply);
    let answers = 0;
    const sent = stubApi("post", "/treasury/txns", () =>
      ++answers === 1 ? new Response(JSON.stringify({ message: "خطای موقت" }), { status: 503, headers: { "content-type": "application/json" } }) : { id: "t1" });
    const { user } = render();
    await user.click(await screen.findByRole("tab", { name: "ثبت با جمله" }));
    await user.type(screen.getByLabelText("چه اتفاقی افتاد؟"), "از رضایی ۵ میلیون گرفتم");
    await user.click(screen.getByRole("button", { name: "فهمیدن" }));
    await user.selectOptions(await screen.findByLabelText("حساب بانکی"), "bank-2");
    const confirm = screen.getByRole("button", { name: "تأیید و ثبت" });
    await user.click(confirm);
    expect(await screen.findByText("خطای موقت")).toBeInTheDocument();
    await user.click(confirm);
    expect(await screen.findByText("ثبت شد؛ سند حسابداری خودکار صادر شد")).toBeInTheDocument();
    const [first, second] = sent.map((c) => c.body as Record<string, unknown>);
    expect(second.opId).toBe(first.opId);
    const { opId: _o, date: _d, ...rest } = second;
    expect(rest).toEqual({ type: "receipt", personId: "p1", description: "از رضایی ۵ میلیون گرفتم",
      lines: [{ method, amount: "5000000", cashBoxId: null, bankAccountId: "bank-2" }] });
    expect(screen.getByLabelText("چه اتفاقی افتاد؟")).toHaveValue("");
  });

  it("records an expense from the cash box and names what an incomplete sentence lacks", async () => {
    stubTreasury([cashBox("box-1", "صندوق")], [bankAccount("bank-1", "ملت", "جاری")]);
    let n = 0;
    stubApi("post", "/ai/draft", () => (++n === 1
      ? draft({ kind: null, amount: null, summary: null, missing: ["kind", "amount", "odd"], candidates: [] })
      : draft({ kind: "expense", method: "cash", categoryKey: "rent", candidates: [] })));
    const sent = stubApi("post", "/simple/expense", {});
    const { user } = render();
    await user.click(await screen.findByRole("tab", { name: "ثبت با جمله" }));
    const box = screen.getByLabelText("چه اتفاقی افتاد؟");
    await user.type(box, "اجاره");
    await user.click(screen.getByRole("button", { name: "فهمیدن" }));
    expect(await screen.findByText("جمله کامل نیست: نوع عملیات، مبلغ، odd را بنویسید.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تأیید و ثبت" })).toBeDisabled();
    await user.type(box, " مغازه از صندوق");
    await user.click(screen.getByRole("button", { name: "فهمیدن" }));
    await user.click(await screen.findByRole("button", { name: "تأیید و ثبت" }));
    await waitFor(() => expect(sent).toHaveLength(1));
    const { opId, date: _d, ...rest } = sent[0].body as Record<string, unknown>;
    expect(opId).toEqual(expect.any(String));
    expect(rest).toEqual({ categoryKey: "rent", description: "اجاره مغازه از صندوق", method: "cash", amount: "5000000", cashBoxId: "box-1", bankAccountId: null });
  });

  it("switched off hides asking and recording but keeps the forecast", async () => {
    stubApi("get", "/ai/forecast", { basedOnDays: 3, sales: [], trendPerDay: 0, stockouts: [],
      cash: { opening: "100", avgDaily: "-5", firstNegative: "2025-04-01", minBalance: "-20", series: [] } });
    const { user } = render({ ...on, enabled: false });
    expect(await screen.findByText("دستیار خاموش است")).toBeInTheDocument();
    expect(screen.getByText("خاموش")).toBeInTheDocument();
    expect(screen.queryByRole("textbox", { name: "پرسش" })).toBeNull();
    await user.click(screen.getByRole("tab", { name: "ثبت با جمله" }));
    expect(screen.getByText("دستیار خاموش است")).toBeInTheDocument();
    await user.click(screen.getByRole("tab", { name: "پیش‌بینی" }));
    expect(await screen.findByText("داده کافی نیست")).toBeInTheDocument();
    expect(screen.getByText(/هشدار: حدود ۱۴۰۴\/۰۱\/۱۲ نقدینگی منفی می‌شود/)).toBeInTheDocument();
    expect(screen.getByText("کالایی تا دو هفته آینده تمام نمی‌شود")).toBeInTheDocument();
  });

  it("saves the mobiles split at a Persian comma and sends now only with stored mobiles", async () => {
    stubApi("get", "/ai/anomalies", [{ severity: "critical", title: "کسری صندوق", detail: "۲۰۰ ریال" }]);
    stubApi("get", "/ai/digest", { polished: "خلاصه امروز" });
    const put = stubApi("put", "/ai/settings", {});
    const sendNow = stubApi("post", "/ai/digest/send", {});
    let info = on;
    const reads = stubApi("get", "/ai", () => info);
    const { user } = renderWithProviders(<ToastProvider><AiPage /></ToastProvider>, { tenant: testTenantContext() });
    await user.click(await screen.findByRole("tab", { name: "هشدارها و خلاصه روزانه" }));
    expect(await screen.findByText(/کسری صندوق — ۲۰۰ ریال/)).toBeInTheDocument();
    expect(screen.getByText("مهم")).toBeInTheDocument();
    const sendButton = screen.getByRole("button", { name: "ارسال همین حالا" });
    await user.type(screen.getByLabelText("موبایل گیرندگان"), "09120000000، 09350000000");
    expect(sendButton).toBeDisabled();
    info = { ...on, digest: { ...on.digest, mobiles: ["09120000000", "09350000000"] } };
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("تنظیمات ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ enabled: true, digest: { enabled: false, hour: 20, mobiles: ["09120000000", "09350000000"] } });
    await waitFor(() => expect(reads.length).toBeGreaterThan(1));
    await waitFor(() => expect(sendButton).toBeEnabled());
    await user.click(sendButton);
    expect(await screen.findByText("خلاصه ارسال شد")).toBeInTheDocument();
    expect(sendNow).toHaveLength(1);
    expect(within(screen.getByRole("tabpanel")).getByText("خلاصه امروز")).toBeInTheDocument();
  });
});
