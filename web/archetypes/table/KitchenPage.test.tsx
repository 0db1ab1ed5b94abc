import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { toPersianDigits } from "@/framework/value";
import { KitchenPage } from "./KitchenPage";
import type { KitchenLine } from "./kitchen";

const line = (over: Partial<KitchenLine>): KitchenLine => ({
  id: "l1",
  orderNumber: "12",
  table: "میز ۳",
  type: "dine-in",
  qty: "2",
  name: "کباب",
  note: "",
  status: "new",
  minutes: 3,
  next: ["preparing", "cancelled"],
  ...over,
});

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <KitchenPage />
    </ToastProvider>,
  );

describe("kitchen display", () => {
  it.each<[number[], boolean]>([
    [[14, 15], true],
    [[14], false],
    [[3, 20], true],
  ])("lines waiting %o minutes: late %s", async (minutes, late) => {
    stubApi("get", "/x/table/kitchen", minutes.map((m, i) => line({ id: `l${i}`, minutes: m })));
    renderPage();
    const ticket = await screen.findByRole("region", { name: "سفارش 12" });
    expect(ticket.hasAttribute("data-late")).toBe(late);
    expect(ticket.textContent).toContain(`${toPersianDigits(Math.max(...minutes))} دقیقه`);
  });

  it("groups by order in first-seen order, heads with the table or the type, and moves a line without a cancel button", async () => {
    stubApi("get", "/x/table/kitchen", [
      line({ id: "a", orderNumber: "7", table: null, type: "takeaway", note: "بدون پیاز" }),
      line({ id: "b", orderNumber: "5" }),
      line({ id: "c", orderNumber: "7", name: "دوغ", qty: "1.5", status: "preparing", next: ["ready", "cancelled"] }),
    ]);
    const moves = stubApi("post", "/x/table/kitchen/lines/:id");
    const { user } = renderPage();
    await screen.findByRole("region", { name: "سفارش 7" });
    expect(screen.getAllByRole("region").map((r) => r.getAttribute("aria-label"))).toEqual(["سفارش 7", "سفارش 5"]);
    const seven = screen.getByRole("region", { name: "سفارش 7" });
    expect(seven.textContent).toContain("#۷ — بیرون‌بر");
    expect(seven.textContent).toContain("بدون پیاز");
    expect(seven.textContent).toContain("۱٫۵× دوغ");
    expect(within(seven).queryByRole("button", { name: "لغو" })).toBeNull();
    await user.click(within(seven).getByRole("button", { name: "آماده" }));
    await waitFor(() => expect(moves[0]?.body).toEqual({ to: "ready" }));
    expect(moves[0].url.pathname).toMatch(/\/lines\/c$/);
  });

  it.each<[string, Partial<KitchenLine>]>([
    ["left out", { next: undefined }],
    ["null", { next: null }],
  ])("draws a line whose next states are %s, offering no move", async (_name, over) => {
    stubApi("get", "/x/table/kitchen", [line({ id: "a", status: "ready", ...over }), line({ id: "b", name: "دوغ" })]);
    renderPage();
    const ticket = await screen.findByRole("region", { name: "سفارش 12" });
    const [ready, fresh] = within(ticket).getAllByRole("listitem");
    expect(ready.textContent).toBe("۲× کبابآماده");
    expect(within(ready).queryByRole("button")).toBeNull();
    expect(within(fresh).getByRole("button", { name: "در حال آماده‌سازی" })).toBeInTheDocument();
  });

  it("asks one station, says when the queue is empty, and shows a failure with a retry", async () => {
    const calls = stubApi("get", "/x/table/kitchen", []);
    const { user } = renderPage();
    expect(await screen.findByText("سفارشی در صف نیست")).toBeInTheDocument();
    expect(calls[0].url.searchParams.has("station")).toBe(false);
    await user.type(screen.getByLabelText("ایستگاه"), "گریل");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("station")).toBe("گریل"));
    stubError("get", "/x/table/kitchen", 500, { message: "خطای سرور" });
    await user.clear(screen.getByLabelText("ایستگاه"));
    await user.type(screen.getByLabelText("ایستگاه"), "بار");
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
