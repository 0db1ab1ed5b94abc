import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { holdAnswers, renderWithProviders, stubApi } from "@/test";
import { SlotsPage, type PoolSlot } from "./index";

const NOW = new Date(2024, 5, 10, 10, 30);
const at = (h: number) => new Date(2024, 5, 10, h, 0).toISOString();

const slot = (over: Partial<PoolSlot> & { id: string }): PoolSlot => ({
  startsAt: at(12),
  endsAt: at(14),
  audienceLabel: "بانوان",
  capacity: 20,
  used: 17,
  remaining: 3,
  members: 5,
  inside: 4,
  price: "1500000",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <SlotsPage />
    </ToastProvider>,
  );

const card = async (title: string) => (await screen.findByText(title)).closest("section") as HTMLElement;

describe("pool slots", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(NOW);
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ["3 places left", slot({ id: "s1" }), [true, true, false, true], null],
    ["full", slot({ id: "s1", used: 20, remaining: 0 }), [false, false, false, false], null],
    ["running", slot({ id: "s1", startsAt: at(10), endsAt: at(12) }), [true, true, false, true], "در جریان"],
  ])("a slot with %s enables only the buttons its places allow", async (_name, row, enabled, badge) => {
    const asks = stubApi("get", "/estakhr/slots", [row]);
    page();
    const box = within(await card(`${clockOf(row.startsAt)} تا ${clockOf(row.endsAt)} — بانوان`));
    const buttons = ["۱ بلیت", "۲ بلیت", "۴ بلیت", "ورود مشترک"].map((name) => box.getByRole("button", { name }));
    expect(buttons.map((b) => !(b as HTMLButtonElement).disabled)).toEqual(enabled);
    const bar = box.getByRole("progressbar");
    expect(bar.firstElementChild).toHaveClass(row.remaining === 0 ? "bg-red-600" : "bg-[var(--kelvaro-primary)]");
    if (row.remaining === 0) expect(bar).toHaveAttribute("aria-valuenow", "100");
    if (badge) expect(box.getByText(badge)).toBeInTheDocument();
    expect(new Date(asks[0].url.searchParams.get("date")!).getHours()).toBe(12);
  });

  it("shows an ended slot with no buttons", async () => {
    stubApi("get", "/estakhr/slots", [slot({ id: "s1", startsAt: at(8), endsAt: at(10) })]);
    page();
    const box = within(await card(`${clockOf(at(8))} تا ${clockOf(at(10))} — بانوان`));
    expect(box.getByText("پایان")).toBeInTheDocument();
    expect(box.queryAllByRole("button")).toHaveLength(0);
  });

  it("sells tickets with one key across a failed try and shows their codes", async () => {
    stubApi("get", "/estakhr/slots", [slot({ id: "s1" })]);
    stubTreasury([cashBox("box-1", "صندوق")]);
    let tries = 0;
    const posts = stubApi("post", "/estakhr/slots/s1/tickets", () =>
      ++tries === 1 ? HttpResponse.json({ message: "ظرفیت پر شد" }, { status: 409 }) : HttpResponse.json({ codes: ["PL-1001", "PL-1002"] }),
    );
    const { user } = page();
    const sell = async () => {
      await user.click(await screen.findByRole("button", { name: "۲ بلیت" }));
      await screen.findByText("۲ بلیت سانس بانوان");
      await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    };
    await sell();
    expect(await screen.findByText("ظرفیت پر شد")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByText("۲ بلیت سانس بانوان")).not.toBeInTheDocument());
    await sell();
    expect(await screen.findByText("PL-1002")).toBeInTheDocument();
    expect(screen.getByText("کدهای بلیت")).toBeInTheDocument();
    expect(posts[1].body).toMatchObject({ qty: 2, payments: [{ amount: "3000000" }] });
    const key = (i: number) => (posts[i].body as { opId: string }).opId;
    expect(key(1)).toBe(key(0));
  });

  it("checks a gate code by Enter and records a member by a folded mobile", async () => {
    stubApi("get", "/estakhr/slots", [slot({ id: "s1" })]);
    const gate = stubApi("post", "/estakhr/gate", { audience: "بانوان" });
    const member = stubApi("post", "/estakhr/slots/s1/member", { name: "مریم نادری" });
    const { user } = page();
    const code = screen.getByLabelText("کد بلیت");
    await user.type(code, "PL-1001{Enter}");
    expect(await screen.findByText("ورود مجاز — بانوان")).toBeInTheDocument();
    expect(gate[0].body).toEqual({ code: "PL-1001" });
    expect(code).toHaveValue("");

    await user.click(await screen.findByRole("button", { name: "ورود مشترک" }));
    const key = await screen.findByLabelText("کد عضو یا موبایل");
    await waitFor(() => expect(key).toHaveFocus());
    expect(screen.getByRole("button", { name: "ثبت ورود" })).toBeDisabled();
    await user.type(key, "۰۹۱۲۱۲۳۴۵۶۷{Enter}");
    expect(await screen.findByText("ورود مریم نادری ثبت شد")).toBeInTheDocument();
    expect(member[0].body).toEqual({ key: "09121234567" });
  });

  it("checks a burst of tickets scanned at the gate one after another while the answers are slow, the focus kept", async () => {
    stubApi("get", "/estakhr/slots", [slot({ id: "s1" })]);
    const gate = holdAnswers();
    const audiences: Record<string, string> = { "PL-1001": "بانوان", "PL-1002": "آقایان", "PL-1003": "خانواده" };
    const checks = stubApi("post", "/estakhr/gate", async (call) => {
      await gate.held();
      return { audience: audiences[(call.body as { code: string }).code] };
    });
    const { user } = page();
    const code = screen.getByLabelText("کد بلیت");
    await user.type(code, "PL-1001{Enter}PL-1002{Enter}PL-۱۰۰۳{Enter}");
    expect(code).toHaveValue("");
    expect(document.activeElement).toBe(code);
    await act(async () => gate.release());
    for (const audience of Object.values(audiences)) expect(await screen.findByText(`ورود مجاز — ${audience}`)).toBeInTheDocument();
    expect(checks.map((c) => c.body)).toEqual(Object.keys(audiences).map((c) => ({ code: c })));
    expect(document.activeElement).toBe(code);
  });

  it("makes the day's slots", async () => {
    stubApi("get", "/estakhr/slots", []);
    const made = stubApi("post", "/estakhr/slots/generate", { created: 6 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ساخت سانس‌های روز" }));
    expect(await screen.findByText("۶ سانس ساخته شد")).toBeInTheDocument();
    expect(new Date((made[0].body as { date: string }).date).getHours()).toBe(12);
    expect(screen.getByText("سانسی برای این روز ساخته نشده")).toBeInTheDocument();
  });
});

function clockOf(iso: string) {
  const d = new Date(iso);
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(d.getHours())}:${two(d.getMinutes())}`.replace(/\d/g, (c) => "۰۱۲۳۴۵۶۷۸۹"[Number(c)]);
}
