import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { ABZAR_CONFIG, ABZAR_LINE } from "./config";
import { RmaPage, intakeReady, type WarrantyCase } from "./RmaPage";

const row = (over: Partial<WarrantyCase> & { id: string; number: number }): WarrantyCase => ({
  customer: "علی نوری",
  item: "دریل شارژی ۱۸ ولت",
  serial: "RX18-22091",
  problem: "باتری شارژ نمی‌گیرد",
  status: "received",
  statusLabel: "دریافت شده",
  agent: "",
  daysAtAgent: 0,
  resultLabel: "",
  next: ["sent", "rejected"],
  ...over,
});

const RECEIVED = row({ id: "a", number: 7 });
const AT_AGENT = row({ id: "b", number: 8, status: "sent", statusLabel: "نزد نمایندگی", agent: "خدمات پارس", daysAtAgent: 12, next: ["returned"] });
const CLOSED = row({ id: "c", number: 9, status: "delivered", statusLabel: "تحویل شد", resultLabel: "تعمیر شد", next: [] });

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <RmaPage />
    </ToastProvider>,
    { tenant },
  );

const buttonsOf = (number: number) =>
  within(screen.getByTestId(`rma-${number}`))
    .queryAllByRole("button")
    .map((b) => b.textContent);

const PERSONS = { items: [{ id: "p1", displayName: "علی نوری", mobile: null }, { id: "ag", displayName: "خدمات پارس", mobile: null }], total: 2 };

describe("tools line configuration", () => {
  it("passes its check and keeps the repeated module", () => {
    expect(ABZAR_LINE.ok).toBe(true);
    expect(ABZAR_CONFIG.modules.filter((m) => m === "ai-assistant")).toHaveLength(2);
  });
});

describe("warranty cases", () => {
  it("lists cases with buttons only from next, days at the agent and the result", async () => {
    stubApi("get", "/abzar/rma", [RECEIVED, AT_AGENT, CLOSED]);
    page();
    await screen.findByTestId("rma-7");
    expect(buttonsOf(7)).toEqual(["ارسال به نمایندگی", "رد گارانتی"]);
    expect(buttonsOf(8)).toEqual(["برگشت از نمایندگی"]);
    expect(buttonsOf(9)).toEqual([]);
    expect(within(screen.getByTestId("rma-8")).getByText("خدمات پارس، ۱۲ روز")).toBeInTheDocument();
    expect(within(screen.getByTestId("rma-9")).getByText("تعمیر شد")).toBeInTheDocument();
  });

  it("shows no actions without the right, a failed list with a retry, and the empty list", async () => {
    stubApi("get", "/abzar/rma", [RECEIVED]);
    const view = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await screen.findByTestId("rma-7");
    expect(buttonsOf(7)).toEqual([]);
    expect(screen.queryByRole("button", { name: "پذیرش" })).not.toBeInTheDocument();
    view.unmount();
    stubError("get", "/abzar/rma", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it.each([
    [{ itemId: "", serial: "AC85", problem: "جرقه" }, true],
    [{ itemId: "i1", serial: "  ", problem: "جرقه" }, true],
    [{ itemId: "", serial: "  ", problem: "جرقه" }, false],
    [{ itemId: "i1", serial: "", problem: " ج " }, false],
  ])("intake %o ready: %s", (input, ready) => {
    expect(intakeReady({ person: { id: "p1", displayName: "x" } as never, ...input })).toBe(ready);
  });

  it("takes a case with only a serial", async () => {
    stubApi("get", "/abzar/rma", []);
    stubApi("get", "/items", { items: [{ id: "i1", name: "فرز مینیاتوری" }], total: 1 });
    stubApi("get", "/persons", PERSONS);
    const { user } = page();
    await screen.findByText("پرونده بازی نیست");
    await user.click(screen.getAllByRole("button", { name: "پذیرش" })[0]);
    const save = await screen.findByRole("button", { name: "ثبت" });
    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /علی نوری/ }));
    await user.type(screen.getByLabelText("سریال"), "AC85-1180");
    await user.type(screen.getByLabelText("ایراد"), "ج");
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("ایراد"), "رقه زیاد");
    expect(await screen.findByRole("option", { name: "فرز مینیاتوری" })).toBeInTheDocument();
    const posted = stubApi("post", "/abzar/rma", { number: 31 });
    await user.click(save);
    await screen.findByText("پرونده ۳۱ ثبت شد");
    expect(posted[0].body).toEqual({ personId: "p1", itemId: null, serial: "AC85-1180", problem: "جرقه زیاد" });
  });

  it("shows a failed item list with a retry in the intake", async () => {
    stubApi("get", "/abzar/rma", []);
    stubError("get", "/items", 500, { message: "کالاها خوانده نشد" });
    const { user } = page();
    await screen.findByText("پرونده بازی نیست");
    await user.click(screen.getAllByRole("button", { name: "پذیرش" })[0]);
    expect(await screen.findByText("کالاها خوانده نشد")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("sends to an agent only once one is picked", async () => {
    stubApi("get", "/abzar/rma", [RECEIVED]);
    stubApi("get", "/persons", PERSONS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ارسال به نمایندگی" }));
    const dialog = await screen.findByRole("dialog", { name: "ارسال به نمایندگی — پرونده ۷" });
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.click(within(dialog).getByLabelText("نمایندگی"));
    await user.click(await screen.findByRole("option", { name: /خدمات پارس/ }));
    const posted = stubApi("post", "/abzar/rma/a/status", undefined);
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("پرونده ۷: ارسال به نمایندگی");
    expect(posted[0].body).toEqual({ to: "sent", agentId: "ag", result: null });
  });

  it("returns with the result, repaired first", async () => {
    stubApi("get", "/abzar/rma", [AT_AGENT]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برگشت از نمایندگی" }));
    expect(await screen.findByLabelText("نتیجه")).toHaveValue("repaired");
    await user.selectOptions(screen.getByLabelText("نتیجه"), "replaced");
    const posted = stubApi("post", "/abzar/rma/b/status", undefined);
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("پرونده ۸: برگشت از نمایندگی");
    expect(posted[0].body).toEqual({ to: "returned", agentId: null, result: "replaced" });
  });

  it("keeps the dialog open when the service refuses", async () => {
    stubApi("get", "/abzar/rma", [RECEIVED]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "رد گارانتی" }));
    expect(await screen.findByText("وضعیت به «رد گارانتی» تغییر می‌کند.")).toBeInTheDocument();
    stubError("post", "/abzar/rma/a/status", 409, { message: "وضعیت تغییر کرده است" });
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("وضعیت تغییر کرده است")).toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: "رد گارانتی — پرونده ۷" })).toBeInTheDocument();
  });
});
