import { beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor } from "@testing-library/react";
import { renderWithProviders, server, stubApi, wholeText } from "@/test";
import { DisplayPage, MenuPage, PricesPage, serviceChargeText, type QueueBoard } from "./index";

const nav = vi.hoisted(() => ({ search: "" }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(nav.search) }));

const open = (ui: React.ReactElement, search: string) => {
  nav.search = search;
  return renderWithProviders(ui, { auth: null, tenantId: null, tenant: null });
};

beforeEach(() => {
  nav.search = "";
});

describe("/menu", () => {
  it.each([
    [1000, "۱۰٪ حق سرویس برای سفارش در سالن اضافه می‌شود."],
    [250, "۲٫۵٪ حق سرویس برای سفارش در سالن اضافه می‌شود."],
    [0, null],
  ])("service charge %s bp", (bp, text) => {
    expect(serviceChargeText(bp)).toBe(text);
  });

  it("shows the first category, switches on press, and shows pictures only from http(s) addresses", async () => {
    stubApi("get", "/menu/v1/b1", {
      name: "کافه",
      serviceBp: 1000,
      categories: [
        { id: "c1", name: "نوشیدنی", items: [{ id: "i1", name: "چای", description: "<b>دم</b>", price: "50000", image: "javascript:alert(1)" }] },
        { id: "c2", name: "غذا", items: [{ id: "i2", name: "کباب", description: null, price: "900000", image: "https://img.example/k.jpg" }] },
      ],
    });
    const { user } = open(<MenuPage />, "t=b1");
    expect(await screen.findByText("چای")).toBeInTheDocument();
    expect(screen.getByText("<b>دم</b>")).toBeInTheDocument();
    expect(screen.queryByRole("img")).toBeNull();
    expect(screen.getByText("۱۰٪ حق سرویس برای سفارش در سالن اضافه می‌شود.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "غذا" }));
    expect(screen.getByRole("img", { name: "کباب" })).toHaveAttribute("src", "https://img.example/k.jpg");
    expect(screen.queryByText("چای")).toBeNull();
  });

  it.each([
    ["a refusal without a message shows the not-active text", () => new Response("", { status: 404 }), "منو فعال نیست"],
    ["the service's message as it is", () => Response.json({ message: "کسب‌وکار غیرفعال است" }, { status: 403 }), "کسب‌وکار غیرفعال است"],
  ])("%s", async (_name, reply, text) => {
    stubApi("get", "/menu/v1/b1", reply);
    open(<MenuPage />, "t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
  });
});

describe("/prices", () => {
  it("shows change arrows and leaves out a missing buy price", async () => {
    stubApi("get", "/rates/v1/b1", {
      name: "طلا",
      rates: [
        { code: "g18", name: "طلای ۱۸", unit: "گرم", at: null, sell: "1000", buy: null, changePct: 0 },
        { code: "c", name: "سکه", unit: "عدد", at: null, sell: "2000", buy: "1900", changePct: -1.5 },
      ],
    });
    open(<PricesPage />, "t=b1");
    expect(await screen.findByText(wholeText("قیمت روز — طلا"))).toBeInTheDocument();
    expect(screen.getByText("▲ ۰٪")).toHaveClass("text-green-700");
    expect(screen.getByText("▼ ۱٫۵٪")).toHaveClass("text-red-700");
    expect(screen.getAllByText(/^خرید:/)).toHaveLength(1);
  });

  it("an incomplete link sends nothing", async () => {
    const seen: string[] = [];
    server.events.on("request:start", ({ request }) => void seen.push(request.url));
    open(<PricesPage />, "");
    expect(await screen.findByRole("alert")).toHaveTextContent("لینک تابلو ناقص است");
    expect(seen).toEqual([]);
  });
});

describe("/display", () => {
  const board = (ready: number[], announce: string | null = "شماره آماده است"): QueueBoard => ({ name: "فست‌فود", preparing: [7], ready, picked: [1, 2], announce });

  it("speaks only when the first ready number changes from one number to another", async () => {
    const spoken: string[] = [];
    vi.stubGlobal("SpeechSynthesisUtterance", function (this: { text: string }, text: string) {
      this.text = text;
    });
    vi.stubGlobal("speechSynthesis", { speak: (u: { text: string }) => spoken.push(u.text) });
    const replies = [board([10]), board([11], "سفارش ۱۱"), board([]), board([12], "سفارش ۱۲"), board([13], "سفارش ۱۳")];
    let n = 0;
    const calls = stubApi("get", "/display/v1/b1", () => replies[Math.min(n++, replies.length - 1)]);
    const { queryClient } = open(<DisplayPage />, "t=b1&k=a%26b");
    expect(await screen.findByText("تحویل شده: ۱، ۲")).toBeInTheDocument();
    expect(calls[0].url.searchParams.get("k")).toBe("a&b");
    for (let i = 1; i < replies.length; i++) {
      await act(() => queryClient.refetchQueries({ queryKey: ["public-display"] }));
      await waitFor(() => expect(calls).toHaveLength(i + 1));
      const first = replies[i].ready[0];
      if (first !== undefined) await screen.findByText(String(first).replace(/\d/g, (d) => "۰۱۲۳۴۵۶۷۸۹"[Number(d)]));
    }
    expect(spoken).toEqual(["سفارش ۱۱", "سفارش ۱۳"]);
    vi.unstubAllGlobals();
  });

  it.each([
    ["without k", "t=b1"],
    ["on a refusal", "t=b1&k=bad"],
  ])("shows the fixed error %s", async (_name, search) => {
    stubApi("get", "/display/v1/b1", () => new Response("", { status: 404 }));
    open(<DisplayPage />, search);
    expect(await screen.findByRole("alert")).toHaveTextContent("نمایشگر یافت نشد یا پیوند نامعتبر است");
  });
});

describe("a malformed answer shows the board's error, never the crash page", () => {
  it.each([
    ["/menu: categories that are an object", MenuPage, "/menu/v1/b1", { name: "کافه", serviceBp: 0, categories: { c1: {} } }, "پاسخ سرور قابل خواندن نیست"],
    ["/menu: a price that is a number", MenuPage, "/menu/v1/b1", { name: "کافه", serviceBp: 0, categories: [{ id: "c", name: "غذا", items: [{ id: "i", name: "کباب", description: null, price: 900000, image: null }] }] }, "پاسخ سرور قابل خواندن نیست"],
    ["/prices: a rate time that is no date", PricesPage, "/rates/v1/b1", { name: "طلا", rates: [{ code: "g", name: "طلا", unit: "گرم", at: "ساعت ده", sell: "1", buy: null, changePct: null }] }, "پاسخ سرور قابل خواندن نیست"],
  ])("%s", async (_name, Page, path, answer, text) => {
    stubApi("get", path, answer);
    open(<Page />, "t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.queryByText("برنامه با مشکل روبه‌رو شد")).toBeNull();
  });

  it("/display: a reply without its lists shows the fixed error; the next good reply shows the board", async () => {
    const replies: unknown[] = [{ name: "فست‌فود", ready: 5 }, { name: "فست‌فود", preparing: [], ready: [21], picked: [], announce: null }];
    let n = 0;
    stubApi("get", "/display/v1/b1", () => replies[Math.min(n++, replies.length - 1)]);
    const { queryClient } = open(<DisplayPage />, "t=b1&k=k1");
    expect(await screen.findByRole("alert")).toHaveTextContent("نمایشگر یافت نشد یا پیوند نامعتبر است");
    await act(() => queryClient.refetchQueries({ queryKey: ["public-display"] }));
    expect(await screen.findByText("۲۱")).toBeInTheDocument();
  });
});
