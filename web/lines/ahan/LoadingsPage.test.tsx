import { afterEach, describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { DEVICE_SETTINGS_KEY, type ShellBridge } from "@/devices-pos/platform";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { LoadingsPage, loadingActions, type SteelLoading } from "./LoadingsPage";
import type { SteelBoardRow } from "./queries";

afterEach(() => {
  delete window.__KELVARO__;
});

const loading = (over: Partial<SteelLoading> & { id: string; number: number }): SteelLoading => ({
  createdAt: "2025-03-05T08:30:00Z",
  person: { displayName: "ساختمانی آرمان" },
  driver: "",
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
  ...over,
});

const OPEN = loading({ id: "a", number: 11, driver: "رضا", plate: "12ع345", destination: "کرج" });
const EMPTY_WEIGHED = loading({ id: "b", number: 12, status: "weighed-empty", tareKg: "14250" });
const LOADED = loading({
  id: "c",
  number: 13,
  status: "loaded",
  tareKg: "14250",
  grossKg: "19700",
  netKg: "5450",
  diffPercent: 2.5,
  cuts: 12,
  lines: [{ id: "l1", name: "میلگرد ۱۶", pieces: 200, actualKg: "3790.125" }],
});
const THEORETICAL = loading({ id: "d", number: 14, pricing: "theoretical" });

const BOARD: SteelBoardRow[] = [
  {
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
  },
  {
    itemId: "r12",
    category: "میلگرد",
    name: "میلگرد ۱۲",
    code: "R12",
    pieceKg: "10.656",
    pieceUnit: "شاخه",
    pricePerKg: "320000",
    previousPerKg: null,
    changedAt: null,
    pricePerPiece: "3409920",
    pricePerTon: "320000000",
    stockPieces: 1500,
    stockKg: "15984",
  },
];

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <LoadingsPage />
    </ToastProvider>,
    { tenant },
  );

const actionsOf = (number: number) =>
  within(screen.getByTestId(`loading-${number}`))
    .queryAllByRole("button")
    .map((b) => b.textContent);

function installScale(answer: () => Promise<unknown>, settings: object = { scalePort: "COM3" }) {
  localStorage.setItem(DEVICE_SETTINGS_KEY, JSON.stringify(settings));
  const calls: unknown[] = [];
  const bridge: ShellBridge = {
    invoke(command, args) {
      calls.push({ command, ...(args as object) });
      return answer();
    },
  };
  window.__KELVARO__ = bridge;
  return calls;
}

describe("loading notes", () => {
  it.each<[SteelLoading["pricing"], SteelLoading["status"], string[]]>([
    ["weighed", "open", ["tare", "cancel"]],
    ["weighed", "weighed-empty", ["gross", "cancel"]],
    ["weighed", "loaded", ["gross", "invoice", "cancel"]],
    ["theoretical", "open", ["invoice", "cancel"]],
    ["theoretical", "weighed-empty", ["invoice", "cancel"]],
    ["weighed", "invoiced", []],
    ["theoretical", "cancelled", []],
  ])("%s note in %s offers %o", (pricing, status, actions) => {
    expect(loadingActions(pricing, status)).toEqual(actions);
  });

  it("lists notes with their truck, weights and actions, each filter its own query", async () => {
    const open = stubApi("get", "/ahan/loadings", [OPEN, EMPTY_WEIGHED, LOADED, THEORETICAL]);
    const { user } = page();
    await screen.findByTestId("loading-11");
    expect(open[0].url.searchParams.has("status")).toBe(false);
    const truck = within(screen.getByTestId("loading-11")).getByText((_, el) => el?.tagName === "DIV" && el.textContent === "رضا، 12ع345، کرج");
    expect(truck.querySelector("[data-kind='code']")).toHaveTextContent("12ع345");
    expect(within(screen.getByTestId("loading-12")).getAllByText("—").length).toBeGreaterThan(0);
    const loaded = screen.getByTestId("loading-13");
    expect(within(loaded).getByText("میلگرد ۱۶ × ۲۰۰ (۳٬۷۹۰٫۱۲۵ کیلو)")).toBeInTheDocument();
    expect(within(loaded).getByText("۱۲ برش")).toBeInTheDocument();
    expect(within(loaded).getByText("خالی ۱۴٬۲۵۰")).toBeInTheDocument();
    expect(within(loaded).getByText("خالص ۵٬۴۵۰ (۲٫۵٪)")).toHaveClass("text-red-700");
    expect(actionsOf(11)).toEqual(["وزن خالی", "لغو"]);
    expect(actionsOf(12)).toEqual(["وزن پر", "لغو"]);
    expect(actionsOf(13)).toEqual(["وزن پر", "صدور فاکتور", "لغو"]);
    expect(actionsOf(14)).toEqual(["صدور فاکتور", "لغو"]);

    const all = stubApi("get", "/ahan/loadings", [loading({ id: "e", number: 9, status: "invoiced", invoiceNumber: 301 })]);
    await user.selectOptions(screen.getByLabelText("وضعیت حواله"), "all");
    await screen.findByText("فاکتور ۳۰۱");
    expect(all[0].url.searchParams.get("status")).toBe("all");
    expect(actionsOf(9)).toEqual([]);
    const invoiced = stubApi("get", "/ahan/loadings", []);
    await user.selectOptions(screen.getByLabelText("وضعیت حواله"), "invoiced");
    await screen.findByText("حواله‌ای نیست");
    expect(invoiced[0].url.searchParams.get("status")).toBe("invoiced");
  });

  it("is read-only without the right to invoice", async () => {
    stubApi("get", "/ahan/loadings", [OPEN]);
    page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await screen.findByTestId("loading-11");
    expect(actionsOf(11)).toEqual([]);
    expect(screen.queryByRole("button", { name: "حواله جدید" })).not.toBeInTheDocument();
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/ahan/loadings", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("weighing", () => {
  it("types the tare without a scale port and posts the normalised text", async () => {
    installScale(() => Promise.resolve("12"), {});
    stubApi("get", "/ahan/loadings", [OPEN]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "وزن خالی حواله ۱۱" }));
    expect(await screen.findByRole("dialog", { name: "وزن خالی — حواله ۱۱" })).toBeInTheDocument();
    expect(screen.getByTestId("weigh-head").textContent).toBe("ساختمانی آرمان، 12ع345، وزن تئوری بار ۳٬۷۹۲ کیلو");
    expect(screen.queryByRole("button", { name: "خواندن از باسکول" })).not.toBeInTheDocument();
    const field = screen.getByLabelText("وزن (کیلوگرم)");
    expect(field).toHaveFocus();
    const save = screen.getByRole("button", { name: "ثبت وزن" });
    await user.type(field, "0");
    expect(save).toBeDisabled();
    await user.clear(field);
    await user.type(field, "۱۴٬۲۵۰٫۵");
    const posted = stubApi("post", "/ahan/loadings/a/weigh", { netKg: null });
    stubApi("get", "/ahan/loadings", [OPEN]);
    await user.click(save);
    await screen.findByText("وزن خالی ثبت شد");
    expect(posted[0].body).toEqual({ stage: "tare", kg: "14250.5" });
  });

  it.each(["-3", "1.2.3", "abc"])("refuses %s under the box and sends no weight", async (typed) => {
    installScale(() => Promise.resolve("12"), {});
    stubApi("get", "/ahan/loadings", [OPEN]);
    const posted = stubApi("post", "/ahan/loadings/a/weigh", { netKg: null });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "وزن خالی حواله ۱۱" }));
    await user.type(await screen.findByLabelText("وزن (کیلوگرم)"), typed);
    expect(screen.getByLabelText("وزن (کیلوگرم)")).toBeInvalid();
    expect(screen.getAllByText("عدد نامعتبر: " + typed)).toHaveLength(1);
    expect(screen.getByRole("button", { name: "ثبت وزن" })).toBeDisabled();
    expect(posted).toHaveLength(0);
  });

  it("reads the gross from the scale, previews the net and tells the net weight", async () => {
    const calls = installScale(() => Promise.resolve("ST,GS,+019700.0kg"), { scalePort: "COM5", scaleBaud: 2400 });
    stubApi("get", "/ahan/loadings", [EMPTY_WEIGHED]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "وزن پر حواله ۱۲" }));
    expect((await screen.findByTestId("weigh-head")).textContent).toContain("بدون پلاک");
    expect(screen.getByTestId("weigh-head").textContent).toContain("وزن خالی ۱۴٬۲۵۰");
    const field = screen.getByLabelText("وزن (کیلوگرم)");
    await user.type(field, "14000");
    expect(screen.queryByText(/^خالص/)).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "خواندن از باسکول" }));
    await waitFor(() => expect(field).toHaveValue("019700٫0"));
    expect(calls).toEqual([{ command: "read_scale", port: "COM5", baud: 2400 }]);
    expect(screen.getByText("خالص ۵٬۴۵۰ کیلو")).toBeInTheDocument();
    const posted = stubApi("post", "/ahan/loadings/b/weigh", { netKg: "5450.000" });
    stubApi("get", "/ahan/loadings", [EMPTY_WEIGHED]);
    await user.click(screen.getByRole("button", { name: "ثبت وزن" }));
    await screen.findByText("وزن خالص ۵٬۴۵۰ کیلو");
    expect(posted[0].body).toEqual({ stage: "gross", kg: "019700.0" });
  });

  it("keeps the typed weight when the scale is silent, and when the service refuses", async () => {
    installScale(() => Promise.reject("پاسخی از ترازو دریافت نشد"));
    stubApi("get", "/ahan/loadings", [EMPTY_WEIGHED]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "وزن پر حواله ۱۲" }));
    const field = await screen.findByLabelText("وزن (کیلوگرم)");
    await user.type(field, "14000");
    await user.click(screen.getByRole("button", { name: "خواندن از باسکول" }));
    expect(await screen.findByText("پاسخی از ترازو دریافت نشد")).toBeInTheDocument();
    expect(field).toHaveValue("14000");
    stubError("post", "/ahan/loadings/b/weigh", 409, { message: "حواله توزین شده است" });
    await user.click(screen.getByRole("button", { name: "ثبت وزن" }));
    expect(await screen.findByText("حواله توزین شده است")).toBeInTheDocument();
    expect(screen.getByLabelText("وزن (کیلوگرم)")).toHaveValue("14000");
  });
});

describe("new loading note", () => {
  it("sends only the valid lines with the normalised counts and shows the estimate", async () => {
    stubApi("get", "/ahan/loadings", []);
    stubApi("get", "/ahan/board", BOARD);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "ساختمانی آرمان", mobile: null }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "حواله جدید" }));
    const save = await screen.findByRole("button", { name: "ثبت حواله" });
    expect(screen.getByRole("button", { name: "حذف ردیف ۱" })).toBeDisabled();

    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /ساختمانی آرمان/ }));
    expect(await screen.findByRole("option", { name: "میلگرد ۱۶ — ۱۲۰۰ شاخه موجود" })).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("مقطع ردیف ۱"), "r16");
    await user.type(screen.getByLabelText("تعداد ردیف ۱"), "۲۰۰");
    await user.click(screen.getByRole("button", { name: "ردیف" }));
    await user.selectOptions(screen.getByLabelText("مقطع ردیف ۲"), "r12");
    await user.type(screen.getByLabelText("تعداد ردیف ۲"), "150");
    await user.click(screen.getByRole("button", { name: "ردیف" }));
    await user.selectOptions(screen.getByLabelText("مقطع ردیف ۳"), "r12");
    await user.type(screen.getByLabelText("تعداد ردیف ۳"), "0");
    expect(screen.getByTestId("loading-estimate").textContent).toBe(
      "وزن تئوری ۵٬۳۹۰٫۴ کیلو (۵٫۳۹ تن)، مبلغ تقریبی کالا ۱٬۷۰۵٬۹۶۸٬۰۰۰",
    );

    await user.type(screen.getByLabelText("تعداد برش"), "دوازده");
    expect(screen.getByText("عدد نامعتبر: دوازده")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("تعداد برش"));
    await user.type(screen.getByLabelText("تعداد برش"), "۱۲");
    await user.type(screen.getByLabelText("راننده"), "رضا");
    expect(screen.getByLabelText("پلاک")).toHaveAttribute("dir", "ltr");
    await user.type(screen.getByLabelText("کرایه حمل"), "45000000");

    const posted = stubApi("post", "/ahan/loadings", undefined);
    await user.click(save);
    await screen.findByText("حواله ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      lines: [
        { itemId: "r16", pieces: "200" },
        { itemId: "r12", pieces: "150" },
      ],
      pricing: "weighed",
      driver: "رضا",
      plate: "",
      phone: "",
      destination: "",
      cuts: 12,
      freight: "45000000",
    });
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "حواله بارگیری جدید" })).not.toBeInTheDocument());
  });
});

describe("invoice and cancel", () => {
  it("invoices a theoretical note through the settlement with credit allowed", async () => {
    stubApi("get", "/ahan/loadings", [THEORETICAL]);
    stubApi("get", "/ahan/loadings/d/preview", { total: "1250000000" });
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "صدور فاکتور حواله ۱۴" }));
    expect(await screen.findByText("فاکتور حواله ۱۴ — ساختمانی آرمان")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/ahan/loadings/d/invoice", { invoice: { number: 1042 } });
    stubApi("get", "/ahan/loadings", []);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۱۰۴۲ صادر شد");
    expect(posted[0].body).toMatchObject({ payments: [{ method: "cash", amount: "1250000000", cashBoxId: "box-1" }], opId: expect.any(String) });
  });

  it("shows a failed preview in its own dialog", async () => {
    stubApi("get", "/ahan/loadings", [THEORETICAL]);
    stubError("get", "/ahan/loadings/d/preview", 409, { message: "حواله وزن ندارد" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "صدور فاکتور حواله ۱۴" }));
    const dialog = await screen.findByRole("dialog", { name: "صدور فاکتور" });
    expect(within(dialog).getByText("حواله وزن ندارد")).toBeInTheDocument();
  });

  it("asks before cancelling", async () => {
    stubApi("get", "/ahan/loadings", [OPEN]);
    const cancelled = stubApi("post", "/ahan/loadings/a/cancel", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "لغو حواله ۱۱" }));
    const dialog = await screen.findByRole("dialog", { name: "لغو حواله" });
    expect(within(dialog).getByText("این حواله لغو می‌شود و قابل توزین یا فاکتور نیست.")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "خیر" }));
    expect(cancelled).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "لغو حواله ۱۱" }));
    stubApi("get", "/ahan/loadings", []);
    await user.click(within(screen.getByRole("dialog", { name: "لغو حواله" })).getByRole("button", { name: "لغو حواله" }));
    await screen.findByText("حواله لغو شد");
    expect(cancelled).toHaveLength(1);
  });
});
