import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi } from "@/test";
import { QueuePage, type WashQueue, type WashTicket } from "./QueuePage";

const ticket = (id: string, status: WashTicket["status"], extra: Partial<WashTicket> = {}): WashTicket => ({
  id,
  number: id,
  plate: `پلاک ${id}`,
  car: "پراید",
  services: ["روشویی", "موتورشویی"],
  total: "500000",
  status,
  waitMinutes: status === "waiting" ? 15 : null,
  bay: "",
  ...extra,
});

function stubPage(queue: Partial<WashQueue> = {}) {
  stubApi("get", "/carwash/queue", {
    tickets: [ticket("1", "waiting"), ticket("2", "washing", { bay: "جایگاه ۱" }), ticket("3", "ready")],
    freeBays: ["جایگاه ۲", "جایگاه ۳"],
    services: [
      { id: "s1", name: "روشویی" },
      { id: "s2", name: "موتورشویی" },
    ],
    ...queue,
  });
  stubApi("get", "/persons", { items: [], total: 0 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <QueuePage />
    </ToastProvider>,
  );

const card = (title: RegExp) => screen.getByRole("heading", { name: title }).closest("section")!;

describe("the wash board", () => {
  it("offers a start per free bay and moves a ticket into that bay", async () => {
    stubPage();
    const moves = stubApi("post", "/carwash/tickets/1/status", undefined);
    const { user } = renderPage();
    await screen.findByText("پلاک 1");
    const waiting = card(/^در صف/);
    expect(within(waiting).getByText("روشویی، موتورشویی", { exact: false })).toBeInTheDocument();
    expect(within(waiting).getByText("≈ ۱۵ دقیقه")).toBeInTheDocument();
    await user.click(within(waiting).getByRole("button", { name: "شروع در جایگاه ۳" }));
    await screen.findByText("وضعیت به‌روز شد");
    expect(moves[0].body).toEqual({ to: "washing", bay: "جایگاه ۳" });
  });

  it("offers only cancelling without a free bay, and says an empty column is empty", async () => {
    stubPage({ freeBays: [], tickets: [ticket("1", "waiting")] });
    renderPage();
    await screen.findByText("پلاک 1");
    expect(within(card(/^در صف/)).getAllByRole("button").map((b) => b.textContent)).toEqual(["لغو"]);
    expect(within(card(/^آماده تحویل/)).getByText("خالی")).toBeInTheDocument();
  });

  it("hands a ready car over partly on credit", async () => {
    stubPage();
    const moves = stubApi("post", "/carwash/tickets/3/status", undefined);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تحویل و تسویه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const amount = screen.getAllByLabelText("مبلغ")[0];
    await user.clear(amount);
    await user.type(amount, "200000");
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("وضعیت به‌روز شد");
    expect(moves[0].body).toMatchObject({ to: "done", payments: [{ amount: "200000" }] });
  });
});

describe("a new ticket", () => {
  it("needs a plate and a service", async () => {
    stubPage();
    const created = stubApi("post", "/carwash/tickets", { number: 12 });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "+ ورود خودرو" }));
    const save = await screen.findByRole("button", { name: "ثبت در صف" });
    await user.type(screen.getByLabelText("پلاک"), "۱۲ب۳۴۵");
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("موتورشویی"));
    await user.click(save);
    await screen.findByText("نوبت ۱۲ ثبت شد");
    expect(created[0].body).toEqual({ plate: "۱۲ب۳۴۵", car: "", personId: null, services: ["s2"] });
  });

  it("opens the new ticket at once, its services coming with the board, and after a failed board with a retry", async () => {
    stubPage();
    const gate = holdAnswers();
    let failing = true;
    stubApi("get", "/carwash/queue", async () => {
      await gate.held();
      if (failing) return Response.json({ message: "خطای سرور" }, { status: 500 });
      return { tickets: [], freeBays: [], services: [{ id: "s1", name: "روشویی" }] };
    });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "+ ورود خودرو" }));
    const dialog = await screen.findByRole("dialog", { name: "ورود خودرو" });
    await act(async () => gate.release());
    expect(await within(dialog).findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    failing = false;
    await user.click(within(dialog).getByRole("button", { name: "تلاش دوباره" }));
    expect(await within(dialog).findByLabelText("روشویی")).toBeInTheDocument();
  });
});
