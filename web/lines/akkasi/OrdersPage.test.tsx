import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { OrdersPage, type StudioOrder } from "./index";

const order = (over: Partial<StudioOrder> & { id: string; number: number }): StudioOrder => ({
  customer: "نرگس رحیمی",
  package: "پکیج عکاسی کودک",
  album: false,
  shootAt: "2026-12-10T06:30:00Z",
  frames: [],
  includedPrints: 20,
  extra: 0,
  estimate: "45000000",
  deposit: "15000000",
  status: "booked",
  statusLabel: "رزرو شده",
  fileLink: "",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <OrdersPage />
    </ToastProvider>,
  );

type User = ReturnType<typeof page>["user"];

const stubCash = () => stubTreasury([cashBox("box-1", "صندوق")]);

async function confirmSettlement(user: User) {
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("studio orders", () => {
  it.each<[string, string, string | null]>([
    ["booked", "عکاسی انجام شد", "عکاسی انجام شد"],
    ["shot", "ثبت انتخاب", "عکس‌ها انتخاب شد"],
    ["printing", "آماده تحویل", "آماده تحویل"],
    ["ready", "تحویل شد", "تحویل شد"],
    ["delivered", "", null],
    ["cancelled", "", null],
  ])("a %s order shows the button %s", async (status, text, aria) => {
    stubApi("get", "/akkasi/orders", [order({ id: "a", number: 7, status })]);
    page();
    const row = await screen.findByTestId("studio-7");
    if (aria === null) {
      expect(within(row).queryByRole("button")).toBeNull();
      return;
    }
    expect(within(row).getByRole("button", { name: `${aria} ۷` })).toHaveTextContent(text);
    // Only a booked order can be cancelled.
    expect(within(row).queryByRole("button", { name: "لغو ۷" }) !== null).toBe(status === "booked");
  });

  it("shows the selection, the extra prints and the album", async () => {
    stubApi("get", "/akkasi/orders", [
      order({ id: "a", number: 7, status: "selected", frames: Array.from({ length: 22 }, (_, i) => i + 1), extra: 2, album: true }),
      order({ id: "b", number: 8 }),
    ]);
    page();
    const row = await screen.findByTestId("studio-7");
    expect(within(row).getByText("۲۲ عکس (سهمیه ۲۰)")).toBeInTheDocument();
    expect(within(row).getByText("۲ چاپ اضافه")).toBeInTheDocument();
    expect(within(row).getByText("پکیج عکاسی کودک، آلبوم")).toBeInTheDocument();
    expect(within(screen.getByTestId("studio-8")).getByText("—")).toBeInTheDocument();
  });

  it("delivers a prepaid order through a settlement of 0, with an empty payment list and a key", async () => {
    stubApi("get", "/akkasi/orders", [order({ id: "a", number: 7, status: "ready", estimate: "45000000", deposit: "50000000" })]);
    stubCash();
    const posted = stubApi("post", "/akkasi/orders/a/advance", { invoice: { number: 3301 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل شد ۷" }));
    expect(await screen.findByText("تحویل سفارش ۷")).toBeInTheDocument();
    expect(posted).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۳۳۰۱");
    expect(posted.map((c) => c.body)).toEqual([{ to: "delivered", payments: [], opId: expect.any(String) }]);
  });

  it("settles the estimate less the deposit before delivering", async () => {
    stubApi("get", "/akkasi/orders", [order({ id: "a", number: 7, status: "ready" })]);
    stubCash();
    const posted = stubApi("post", "/akkasi/orders/a/advance", { invoice: { number: 3302 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل شد ۷" }));
    expect(await screen.findByText("تحویل سفارش ۷")).toBeInTheDocument();
    await confirmSettlement(user);
    await screen.findByText("تحویل شد — فاکتور ۳۳۰۲");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "30000000" }] });
  });

  it("records the chosen frames and the ready link", async () => {
    stubApi("get", "/akkasi/orders", [
      order({ id: "a", number: 7, status: "shot" }),
      order({ id: "b", number: 8, status: "printing", fileLink: "https://x.ir/old" }),
    ]);
    const selected = stubApi("post", "/akkasi/orders/a/select", { frames: 23, extra: 3 });
    const advanced = stubApi("post", "/akkasi/orders/b/advance", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "عکس‌ها انتخاب شد ۷" }));
    expect(await screen.findByRole("button", { name: "ثبت انتخاب" })).toBeDisabled();
    await user.type(screen.getByLabelText(/شماره فریم‌ها \(سهمیه پکیج ۲۰ عکس\)/), "1-15, 22, 25-31");
    await user.click(screen.getByRole("button", { name: "ثبت انتخاب" }));
    await screen.findByText("۲۳ عکس انتخاب شد — ۳ چاپ اضافه");
    expect(selected[0].body).toEqual({ frames: "1-15, 22, 25-31" });

    await user.click(screen.getByRole("button", { name: "آماده تحویل ۸" }));
    const link = await screen.findByLabelText("لینک یا روش تحویل فایل‌ها");
    expect(link).toHaveValue("https://x.ir/old");
    await user.clear(link);
    await user.type(link, "فلش حضوری");
    await user.click(await screen.findByRole("button", { name: "ثبت و پیامک" }));
    await waitFor(() => expect(advanced).toHaveLength(1));
    expect(advanced[0].body).toEqual({ to: "ready", fileLink: "فلش حضوری" });
  });

  it("cancels a booked order", async () => {
    stubApi("get", "/akkasi/orders", [order({ id: "a", number: 7 })]);
    const posted = stubApi("post", "/akkasi/orders/a/advance", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "لغو ۷" }));
    await waitFor(() => expect(posted).toHaveLength(1));
    expect(posted[0].body).toEqual({ to: "cancelled" });
  });
});

describe("studio booking", () => {
  async function openBooking(user: User) {
    await user.click(await screen.findByRole("button", { name: "رزرو" }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /نرگس رحیمی/ }));
    await user.click(screen.getByLabelText("پکیج"));
    await user.click(await screen.findByRole("option", { name: /پکیج عکاسی کودک/ }));
  }

  function stubLookups() {
    stubApi("get", "/akkasi/orders", []);
    stubCash();
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نرگس رحیمی", mobile: null }], total: 1 });
    return stubApi("get", "/items", { items: [{ id: "s1", name: "پکیج عکاسی کودک", salePrice: "45000000" }], total: 1 });
  }

  it("posts a booking without a deposit at once, the album price 0 without the album and prints read", async () => {
    const items = stubLookups();
    const { user } = page();
    await openBooking(user);
    expect(items[0].url.searchParams.get("kind")).toBe("service");
    await user.click(screen.getByLabelText("آلبوم"));
    await user.clear(screen.getByLabelText("قیمت آلبوم"));
    await user.type(screen.getByLabelText("قیمت آلبوم"), "25000000");
    await user.click(screen.getByLabelText("آلبوم"));
    expect(screen.queryByLabelText("قیمت آلبوم")).toBeNull();

    const prints = screen.getByLabelText("چاپ شامل پکیج");
    await user.clear(prints);
    await user.type(prints, "۲۵ب");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.clear(prints);
    await user.type(prints, "۲۵");

    const posted = stubApi("post", "/akkasi/orders", { number: 612 });
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("رزرو ۶۱۲ ثبت شد");
    expect(posted).toHaveLength(1);
    expect(posted[0].body).toEqual({
      personId: "p1",
      packageItemId: "s1",
      includedPrints: 25,
      printPrice: "900000",
      albumPrice: "0",
      album: false,
      shootAt: expect.stringMatching(/^\d{4}-\d\d-\d\dT/),
    });
    expect(new Date((posted[0].body as { shootAt: string }).shootAt).getHours()).toBe(10);
    expect(screen.queryByText("بیعانه آتلیه")).toBeNull();
  });

  it("takes the deposit through the settlement, credit refused", async () => {
    stubLookups();
    const { user } = page();
    await openBooking(user);
    await user.type(screen.getByLabelText("بیعانه"), "10000000");
    const posted = stubApi("post", "/akkasi/orders", { number: 613 });
    await user.click(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" }));
    expect(await screen.findByText("بیعانه آتلیه")).toBeInTheDocument();
    await confirmSettlement(user);
    await screen.findByText("رزرو ۶۱۳ ثبت شد");
    expect(posted[0].body).toMatchObject({
      album: false,
      albumPrice: "0",
      deposit: [{ method: "cash", amount: "10000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });
});
