import { beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi, server, wholeText } from "@/test";
import { invoice } from "@/test/fixtures/invoices";
import { ApprovePage, PayPage, PublicInvoicePage, SurveyPage, VerifyPage } from "./index";

const nav = vi.hoisted(() => ({ search: "" }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(nav.search) }));

const open = (ui: React.ReactElement, search: string) => {
  nav.search = search;
  return renderWithProviders(ui, { auth: null, tenantId: null, tenant: null });
};

/** Any request at all: an incomplete link must send none. */
function watchRequests(): string[] {
  const seen: string[] = [];
  server.events.on("request:start", ({ request }) => void seen.push(request.url));
  return seen;
}

beforeEach(() => {
  nav.search = "";
});

describe("incomplete links send nothing, and keep the page's one heading", () => {
  it.each([
    ["/pay", PayPage, "", "لینک پرداخت ناقص است"],
    ["/approve without k", ApprovePage, "t=b1", "برآورد یافت نشد یا پیوند نامعتبر است"],
    ["/i without t", PublicInvoicePage, "k=x", "فاکتور یافت نشد یا لینک نامعتبر است"],
    ["/survey", SurveyPage, "", "لینک نظرسنجی ناقص است"],
    ["/verify", VerifyPage, "c=AB", "لینک استعلام ناقص است"],
  ])("%s", async (_name, Page, search, text) => {
    const seen = watchRequests();
    open(<Page />, search);
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getAllByRole("heading", { level: 1 })).toHaveLength(1);
    await new Promise((r) => setTimeout(r, 20));
    expect(seen).toEqual([]);
  });
});

const payLink = { status: "open", amount: "2500000", business: "کافه نمونه", person: "علی", description: "سفارش", refId: null, paidAt: null };

describe("/pay", () => {
  it("after a failed attempt shows the failure line and the button, which sends the browser to the gateway", async () => {
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign, search: "" });
    stubApi("get", "/pay/v1/a%2F..%2Fb", payLink);
    const start = stubApi("post", "/pay/v1/a%2F..%2Fb/start", { payUrl: "https://bank.example/go?id=1" });
    const { user } = open(<PayPage />, "t=a/../b&ok=0");
    expect(await screen.findByText("پرداخت ناموفق بود؛ دوباره تلاش کنید.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "پرداخت آنلاین" }));
    await waitFor(() => expect(assign).toHaveBeenCalledWith("https://bank.example/go?id=1"));
    expect(start).toHaveLength(1);
    vi.unstubAllGlobals();
  });

  it("refuses a gateway address that is not http(s)", async () => {
    stubApi("get", "/pay/v1/p1", payLink);
    stubApi("post", "/pay/v1/p1/start", { payUrl: "javascript:alert(1)" });
    const { user } = open(<PayPage />, "t=p1");
    await user.click(await screen.findByRole("button", { name: "پرداخت آنلاین" }));
    expect(await screen.findByText("آدرس درگاه پرداخت نامعتبر است")).toBeInTheDocument();
  });

  it.each([
    ["paid", { status: "paid", refId: "123", paidAt: "2024-03-20T08:00:00Z" }, "پرداخت با موفقیت انجام شد"],
    ["expired", { status: "expired" }, "مهلت این لینک تمام شده است"],
    ["cancelled", { status: "void" }, "این لینک لغو شده است"],
  ])("status %s", async (_name, patch, text) => {
    stubApi("get", "/pay/v1/p1", { ...payLink, ...patch });
    open(<PayPage />, "t=p1");
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "پرداخت آنلاین" })).toBeNull();
  });

  it("shows the service's message of a refusal", async () => {
    stubApi("get", "/pay/v1/p1", () => HttpResponse.json({ message: "لینک یافت نشد" }, { status: 404 }));
    open(<PayPage />, "t=p1");
    expect(await screen.findByRole("alert")).toHaveTextContent("لینک یافت نشد");
  });
});

const estimate = {
  business: "تعمیرگاه",
  job: { subject: "گوشی", number: 12, problem: "صفحه شکسته" },
  lines: [
    { description: "قطعه", qty: "1.5", unitPrice: "100000" },
    { description: "سیم", qty: "0.3333", unitPrice: "100000" },
  ],
  parts: "183300",
  labor: "50000",
  total: "233300",
  status: "pending",
};

describe("/approve", () => {
  it("shows line amounts in thousandths, sends the decision with the key and reads again", async () => {
    let status = "pending";
    const gets = stubApi("get", "/estimate/v1/b1", () => ({ ...estimate, status }));
    const posts = stubApi("post", "/estimate/v1/b1", () => {
      status = "approved";
      return {};
    });
    const { user } = open(<ApprovePage />, "t=b1&k=a%2Bb");
    expect(await screen.findByText("۱۵۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("۳۳٬۳۰۰")).toBeInTheDocument();
    expect(gets[0].url.searchParams.get("k")).toBe("a+b");
    await user.click(screen.getByRole("button", { name: "تأیید و شروع تعمیر" }));
    expect(await screen.findByText("برآورد را تأیید کرده‌اید؛ تعمیر شروع می‌شود")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ k: "a+b", approve: true });
  });

  it("a failed decision shows its fixed text and keeps the buttons", async () => {
    stubApi("get", "/estimate/v1/b1", estimate);
    stubApi("post", "/estimate/v1/b1", () => HttpResponse.json({ message: "x" }, { status: 500 }));
    const { user } = open(<ApprovePage />, "t=b1&k=k1");
    await user.click(await screen.findByRole("button", { name: "رد برآورد" }));
    expect(await screen.findByText("ثبت تصمیم ممکن نشد")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "رد برآورد" })).toBeEnabled();
  });
});

describe("/survey", () => {
  it("opens on the thank-you line when answered before", async () => {
    stubApi("get", "/public/survey/s1", { store: "نانوایی", answered: true });
    open(<SurveyPage />, "t=s1");
    expect(await screen.findByText(wholeText("از این‌که نظرتان را با نانوایی در میان گذاشتید سپاسگزاریم 🌷"))).toBeInTheDocument();
    // the thanks is the page's one level-one heading
    expect(screen.getAllByRole("heading", { level: 1 }).map((h) => h.textContent)).toEqual(["از این‌که نظرتان را با نانوایی در میان گذاشتید سپاسگزاریم 🌷"]);
  });

  it("keeps a store name that ends in an override inside its own run", async () => {
    stubApi("get", "/public/survey/s1", { store: "نانوایی\u202E", answered: true });
    open(<SurveyPage />, "t=s1");
    const store = await screen.findByText("نانوایی\u202E");
    expect(store.tagName).toBe("BDI");
    expect(store.parentElement?.lastChild?.textContent).toBe(" در میان گذاشتید سپاسگزاریم 🌷");
  });

  it("sends the score and comment; a failure shows the message", async () => {
    stubApi("get", "/public/survey/s1", { store: "نانوایی", answered: false });
    const posts = stubApi("post", "/public/survey/s1", () => HttpResponse.json({ message: "قبلاً ثبت شده" }, { status: 409 }));
    const { user } = open(<SurveyPage />, "t=s1");
    const send = await screen.findByRole("button", { name: "ثبت نظر" });
    expect(send).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "امتیاز 4" }));
    await user.type(screen.getByLabelText("توضیح (اختیاری)"), "خوب");
    await user.click(send);
    expect(await screen.findByText("قبلاً ثبت شده")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ score: 4, comment: "خوب" });
  });
});

describe("/verify", () => {
  const record = { shop: "گالری", title: "گلدان", code: "AB/CD", artist: "مریم", craft: "سفال", city: "", materials: "گل", dimensions: "", year: 1402, registeredAt: "2024-03-20T08:00:00Z" };

  it("runs at once with c, encodes it as one segment, and does not re-run on editing", async () => {
    const calls = stubApi("get", "/public/sanaye-dasti/b1/verify/:code", record);
    const { user } = open(<VerifyPage />, "t=b1&c=AB%2FCD");
    expect(await screen.findByText(wholeText("این اثر در «گالری» ثبت شده و اصیل است"))).toBeInTheDocument();
    expect(calls[0].url.pathname.endsWith("/verify/AB%2FCD")).toBe(true);
    expect(screen.getByText("۱۴۰۲")).toBeInTheDocument();
    await user.type(screen.getByLabelText("کد اصالت روی شناسنامه"), "X");
    expect(calls).toHaveLength(1);
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    await waitFor(() => expect(calls).toHaveLength(2));
  });

  it("shows the service's message when the code is unknown", async () => {
    stubApi("get", "/public/sanaye-dasti/b1/verify/:code", () => HttpResponse.json({ message: "کد یافت نشد" }, { status: 404 }));
    open(<VerifyPage />, "t=b1&c=ZZ");
    expect(await screen.findByRole("alert")).toHaveTextContent("کد یافت نشد");
  });

  it("a failure of the service is said with \"تلاش دوباره\", which asks again", async () => {
    let fail = true;
    const calls = stubApi("get", "/public/sanaye-dasti/b1/verify/:code", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : record));
    const { user } = open(<VerifyPage />, "t=b1&c=AB");
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(wholeText("این اثر در «گالری» ثبت شده و اصیل است"))).toBeInTheDocument();
    expect(calls).toHaveLength(2);
  });
});

describe("/i", () => {
  it("prints the invoice with its business", async () => {
    stubApi("get", "/public/invoices/b1/k1", { ...invoice(), business: { name: "فروشگاه", legalName: "شرکت فروشگاه", economicCode: "", phone: "021", address: "" } });
    open(<PublicInvoicePage />, "t=b1&k=k1");
    expect(await screen.findByText("شرکت فروشگاه")).toBeInTheDocument();
    expect(screen.getByText("خودکار")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "چاپ / ذخیره PDF" })).toBeInTheDocument();
    expect(screen.getAllByRole("heading", { level: 1 }).map((h) => h.textContent)).toEqual(["فاکتور"]);
  });

  it("a failure shows the fixed text", async () => {
    stubApi("get", "/public/invoices/b1/k1", () => new HttpResponse(null, { status: 404 }));
    open(<PublicInvoicePage />, "t=b1&k=k1");
    expect(await screen.findByRole("alert")).toHaveTextContent("فاکتور یافت نشد یا لینک نامعتبر است");
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("فاکتور یافت نشد یا لینک نامعتبر است");
  });
});

describe("a failure of the service is not a wrong link", () => {
  const publicInvoice = { ...invoice(), business: { name: "فروشگاه", legalName: "شرکت فروشگاه", economicCode: "", phone: "021", address: "" } };
  const failures: [string, () => Response][] = [
    ["a 500 in English", () => HttpResponse.json({ message: "Internal Server Error" }, { status: 500 })],
    ["a gateway's page", () => new HttpResponse("<html>502 Bad Gateway</html>", { status: 502 })],
    ["no answer", () => HttpResponse.error()],
  ];
  const pages: [string, () => React.ReactElement, string, string, unknown, string][] = [
    ["/approve", () => <ApprovePage />, "t=b1&k=k1", "/estimate/v1/b1", estimate, "جمع برآورد"],
    ["/i", () => <PublicInvoicePage />, "t=b1&k=k1", "/public/invoices/b1/k1", publicInvoice, "شرکت فروشگاه"],
    ["/pay", () => <PayPage />, "t=p1", "/pay/v1/p1", payLink, "پرداخت آنلاین"],
  ];
  it.each(pages.flatMap(([name, ...rest]) => failures.map(([failure, reply]) => [`${name}: ${failure}`, ...rest, reply] as const)))(
    "%s: says so in Persian, with a retry that reads again",
    async (_name, page, search, path, answer, shown, reply) => {
      let calls = 0;
      stubApi("get", path, () => (++calls === 1 ? reply() : answer));
      const { user } = open(page(), search);
      const alert = await screen.findByRole("alert");
      const expected = reply().type === "error" ? "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید." : "خطای سرور؛ دوباره تلاش کنید";
      expect(alert).toHaveTextContent(expected);
      expect(alert).not.toHaveTextContent("یافت نشد");
      await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
      expect(await screen.findByText(shown)).toBeInTheDocument();
      expect(calls).toBe(2);
    },
  );

  it("/approve: the service's English words are only the detail", async () => {
    stubApi("get", "/estimate/v1/b1", () => HttpResponse.json({ message: "Internal Server Error" }, { status: 500 }));
    open(<ApprovePage />, "t=b1&k=k1");
    const alert = await screen.findByRole("alert");
    expect(alert.firstElementChild?.firstElementChild).toHaveTextContent(/^خطای سرور؛ دوباره تلاش کنید$/);
    expect(within(alert).getByText("500 Internal Server Error")).toBeInTheDocument();
  });

  it.each([
    ["/approve: 404", () => <ApprovePage />, "/estimate/v1/b1", 404, "برآورد یافت نشد یا پیوند نامعتبر است"],
    ["/approve: 410", () => <ApprovePage />, "/estimate/v1/b1", 410, "برآورد یافت نشد یا پیوند نامعتبر است"],
    ["/i: 404", () => <PublicInvoicePage />, "/public/invoices/b1/k1", 404, "فاکتور یافت نشد یا لینک نامعتبر است"],
  ])("%s is a wrong link: no retry", async (_name, page, path, status, text) => {
    stubApi("get", path, () => new HttpResponse(null, { status }));
    open(page(), "t=b1&k=k1");
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent(text);
    expect(within(alert).queryByRole("button")).toBeNull();
  });
});

describe("a malformed answer shows the page's error, never the crash page", () => {
  it.each([
    ["/pay: an amount that is a number", PayPage, "t=p1", "/pay/v1/p1", { ...payLink, amount: 2500000 }, "پاسخ سرور قابل خواندن نیست"],
    ["/pay: an amount longer than any real one", PayPage, "t=p1", "/pay/v1/p1", { ...payLink, amount: "9".repeat(100_000) }, "پاسخ سرور قابل خواندن نیست"],
    ["/approve: a total of 41 digits", ApprovePage, "t=b1&k=k1", "/estimate/v1/b1", { ...estimate, total: "1".repeat(41) }, "برآورد یافت نشد یا پیوند نامعتبر است"],
    ["/pay: a paid time that is no date", PayPage, "t=p1", "/pay/v1/p1", { ...payLink, status: "paid", paidAt: "دیروز" }, "پاسخ سرور قابل خواندن نیست"],
    ["/approve: lines that are an object", ApprovePage, "t=b1&k=k1", "/estimate/v1/b1", { ...estimate, lines: { a: 1 } }, "برآورد یافت نشد یا پیوند نامعتبر است"],
    ["/i: an invoice without lines", PublicInvoicePage, "t=b1&k=k1", "/public/invoices/b1/k1", { type: "sale", number: 1, date: "2024-03-20", total: "10", business: { name: "x" } }, "فاکتور یافت نشد یا لینک نامعتبر است"],
    ["/survey: answered missing", SurveyPage, "t=s1", "/public/survey/s1", { store: "نانوایی" }, "پاسخ سرور قابل خواندن نیست"],
  ])("%s", async (_name, Page, search, path, answer, text) => {
    stubApi("get", path, answer);
    open(<Page />, search);
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.queryByText("برنامه با مشکل روبه‌رو شد")).toBeNull();
  });

  it("/verify: a record with a bad date shows the error; asking again with a good answer shows the record", async () => {
    const record = { shop: "گالری", title: "گلدان", code: "AB", artist: "مریم", craft: "سفال", city: null, materials: "", dimensions: "", year: null, registeredAt: "2024-13-45" };
    let answer: unknown = record;
    stubApi("get", "/public/sanaye-dasti/b1/verify/:code", () => answer);
    const { user } = open(<VerifyPage />, "t=b1&c=AB");
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    answer = { ...record, registeredAt: "2024-03-20T08:00:00Z" };
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    expect(await screen.findByText(wholeText("این اثر در «گالری» ثبت شده و اصیل است"))).toBeInTheDocument();
    expect(screen.getAllByText("—")).toHaveLength(4);
  });
});
