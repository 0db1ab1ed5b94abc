import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import type { Item } from "@/shared/lookups";
import { CasesPage } from "./CasesPage";
import { billPreview } from "./BillDialog";
import { customFormReady } from "./CasesCards";
import type { CaseFile, CaseTemplates, InsuranceClaim } from "./model";

afterEach(() => vi.restoreAllMocks());

const item = (salePrice: string) => ({ id: "s1", name: "ویزیت", salePrice }) as unknown as Item;

describe("the bill preview", () => {
  it.each([
    ["an insurer at 70 %", "1", true, 7000, [1000001n, 700001n, 300000n]],
    ["a cover without an insurer", "1", false, 7000, [1000001n, 0n, 1000001n]],
    ["a cover of 0", "1", true, 0, [1000001n, 0n, 1000001n]],
    ["a cover above 100 %", "1", true, 12000, [1000001n, 0n, 1000001n]],
    ["an empty quantity", "", true, 7000, [0n, 0n, 0n]],
    ["a quantity of 1.5", "1.5", false, 0, [1500001n, 0n, 1500001n]],
  ])("%s", (_, qty, insurer, bp, [total, ins, patient]) => {
    expect(billPreview([{ item: item("1000001"), qty }], insurer, bp)).toEqual({ total, insurer: ins, patient });
  });
});

describe("a custom form", () => {
  const field = (key: string, label = "فشار") => ({ key, label, type: "number" as const, unit: "", options: "" });
  it.each([
    ["f1", true],
    ["bp_sys2", true],
    ["1f", false],
    ["فشار", false],
    ["a" + "b".repeat(30), true],
    ["a" + "b".repeat(31), false],
    ["", false],
  ])("takes the key %j: %s", (key, ok) => {
    expect(customFormReady("ویزیت", [field(key)])).toBe(ok);
  });
  it("needs a name and every label", () => {
    expect(customFormReady(" ", [field("f1")])).toBe(false);
    expect(customFormReady("ویزیت", [field("f1"), field("f2", " ")])).toBe(false);
  });
});

const TEMPLATES: CaseTemplates = {
  templates: [
    {
      id: "t1",
      name: "علائم حیاتی",
      fields: [
        { key: "bp", label: "فشار", type: "number", unit: "mmHg" },
        { key: "smoker", label: "سیگاری", type: "bool" },
        { key: "blood", label: "گروه خون", type: "select", options: ["A", "B"] },
      ],
    },
  ],
  presets: [
    { key: "vitals", name: "علائم حیاتی" },
    { key: "optometry", name: "بینایی‌سنجی" },
  ],
};

const FILE: CaseFile = {
  number: "12",
  person: { displayName: "مریم نادری", mobile: "09121234567", nationalId: null },
  template: { name: "علائم حیاتی", fields: TEMPLATES.templates[0].fields },
  status: "open",
  latest: { bp: 120 },
  trends: { bp: [{ at: "2026-12-01T08:00:00Z", value: 130 }, { at: "2026-12-10T08:00:00Z", value: 120 }] },
  entries: [
    {
      id: "e1",
      kind: "visit",
      at: "2026-12-10T08:00:00Z",
      data: { bp: 120, smoker: true },
      text: "",
      rx: [],
      nextVisit: "",
      attachments: [],
      invoiceId: null,
      claimStatus: "",
      insurerShare: "0",
    },
  ],
};

function stubPage() {
  const lists = stubApi("get", "/x/cases", [{ id: "c1", number: "12", person: "مریم نادری", template: "علائم حیاتی", lastAt: "", status: "open" }]);
  stubApi("get", "/x/cases/c1", FILE);
  stubApi("get", "/x/cases/templates", TEMPLATES);
  stubApi("get", "/x/cases/claims", []);
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مریم نادری" }, { id: "ins", displayName: "بیمه سلامت" }], total: 2 });
  stubApi("get", "/items", { items: [{ id: "s1", name: "ویزیت", salePrice: "1000001" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { lists };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <CasesPage />
    </ToastProvider>,
  );

async function openFile(user: ReturnType<typeof renderPage>["user"]) {
  await user.click(await screen.findByRole("button", { name: /مریم نادری/ }));
  await screen.findByRole("heading", { name: "پرونده ۱۲ — مریم نادری" });
}

describe("files", () => {
  it("with no file says none was found and how to make one; a search only that none was found", async () => {
    stubPage();
    const lists = stubApi("get", "/x/cases", []);
    const { user } = renderPage();
    expect(await screen.findByText("پرونده‌ای پیدا نشد")).toBeInTheDocument();
    expect(screen.getByText("با «پرونده جدید» اولین پرونده را بسازید.")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("نام، موبایل، کد ملی یا شماره پرونده"), "نادری");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.get("search")).toBe("نادری"));
    expect(await screen.findByText("پرونده‌ای پیدا نشد")).toBeInTheDocument();
    expect(screen.queryByText("با «پرونده جدید» اولین پرونده را بسازید.")).toBeNull();
  });

  it("creates a file without a form when that is chosen, the first form being the default", async () => {
    stubPage();
    const created = stubApi("post", "/x/cases", { id: "c1" });
    const { user } = renderPage();
    await user.click(screen.getAllByRole("button", { name: "پرونده جدید" })[0]);
    await waitFor(() => expect(screen.getByLabelText("فرم پرونده")).toHaveValue("t1"));
    await user.click(screen.getByLabelText("شخص پرونده"));
    await user.click(await screen.findByRole("option", { name: /مریم نادری/ }));
    await user.selectOptions(screen.getByLabelText("فرم پرونده"), "بدون فرم");
    await user.click(screen.getByRole("button", { name: "تشکیل پرونده" }));
    await screen.findByText("پرونده تشکیل شد");
    expect(created[0].body).toEqual({ personId: "p1", templateId: null });
    expect(await screen.findByRole("heading", { name: "پرونده ۱۲ — مریم نادری" })).toBeInTheDocument();
  });

  it("shows the latest values with their trend and the entries' data by label", async () => {
    stubPage();
    const { user } = renderPage();
    await openFile(user);
    const tile = screen.getByRole("group", { name: "فشار" });
    expect(tile).toHaveTextContent("۱۲۰ mmHg");
    expect(tile).toHaveTextContent("روند: ۱۳۰ ← ۱۲۰");
    expect(screen.getByRole("group", { name: "سیگاری" })).toHaveTextContent("—");
    expect(screen.getByText("فشار: ۱۲۰، سیگاری: بله")).toBeInTheDocument();
  });

  it("shows the next visit on its own day west of UTC", async () => {
    const zone = process.env.TZ;
    process.env.TZ = "America/Los_Angeles";
    try {
      stubPage();
      stubApi("get", "/x/cases/c1", { ...FILE, entries: [{ ...FILE.entries[0], nextVisit: "2026-12-20" }] });
      const { user } = renderPage();
      await openFile(user);
      expect(screen.getByText("مراجعه بعد ۱۴۰۵/۰۹/۲۹")).toBeInTheDocument();
    } finally {
      process.env.TZ = zone;
    }
  });

  it("sends only filled values, a ticked box as true, and files whole without the data prefix", async () => {
    stubPage();
    const entries = stubApi("post", "/x/cases/c1/entries", {});
    const { user } = renderPage();
    await openFile(user);
    const save = screen.getByRole("button", { name: "ثبت در پرونده" });
    expect(save).toBeDisabled();
    await user.click(screen.getByRole("checkbox", { name: "سیگاری" }));
    await user.click(screen.getByRole("checkbox", { name: "سیگاری" }));
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("فشار (mmHg)"), "۱۲۰٫۵");
    await user.upload(screen.getByLabelText("پیوست"), new File(["hello"], "scan.png", { type: "image/png" }));
    const field = screen.getByLabelText("پیوست").parentElement!;
    expect(within(field).getByTestId("file-name")).toHaveTextContent("scan.png");
    await user.click(save);
    await screen.findByText("سابقه ثبت شد");
    // The form starts over: no file is shown as chosen any more.
    expect(within(field).getByTestId("file-name")).toHaveTextContent("فایلی انتخاب نشده");
    expect(entries[0].body).toEqual({
      kind: "visit",
      data: { bp: "120.5" },
      text: "",
      rx: [],
      nextVisit: "",
      attachments: [{ name: "scan.png", mime: "image/png", base64: btoa("hello") }],
    });
  });

  it("refuses a file above 3 MB before reading it", async () => {
    stubPage();
    const entries = stubApi("post", "/x/cases/c1/entries", {});
    const { user } = renderPage();
    await openFile(user);
    const big = new File([new Uint8Array(3 * 1024 * 1024 + 1)], "mri.pdf", { type: "application/pdf" });
    await user.upload(screen.getByLabelText("پیوست"), big);
    expect(await screen.findByText("فایل «mri.pdf» بیشتر از ۳ مگابایت است")).toBeInTheDocument();
    expect(screen.getByLabelText("پیوست").parentElement).toHaveTextContent("فایلی انتخاب نشده");
    expect(screen.getByRole("button", { name: "ثبت در پرونده" })).toBeDisabled();
    expect(entries).toHaveLength(0);
  });
});

describe("billing an entry", () => {
  it("settles the patient's share and sends the cover with the insurer only", async () => {
    stubPage();
    const bills = stubApi("post", "/x/cases/entries/e1/bill", {});
    const { user } = renderPage();
    await openFile(user);
    await user.click(screen.getByRole("button", { name: "صورت‌حساب" }));
    await user.click(await screen.findByLabelText("خدمت صورت‌حساب"));
    await user.click(await screen.findByRole("option", { name: /ویزیت/ }));
    await user.click(screen.getByRole("button", { name: "افزودن خدمت/کالا" }));
    await user.type(screen.getByLabelText("درصد تعهد بیمه"), "70");
    expect(screen.getByTestId("bill-preview")).toHaveTextContent("سهم بیمه ۰، سهم بیمار ۱٬۰۰۰٬۰۰۱");
    await user.click(screen.getByLabelText("بیمه‌گر"));
    await user.click(await screen.findByRole("option", { name: /بیمه سلامت/ }));
    expect(screen.getByTestId("bill-preview")).toHaveTextContent("سهم بیمه ۷۰۰٬۰۰۱، سهم بیمار ۳۰۰٬۰۰۰");
    await user.click(screen.getByRole("button", { name: "ادامه و دریافت" }));
    expect(await screen.findByText("دریافت سهم بیمار")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("صورت‌حساب صادر شد");
    expect(bills[0].body).toMatchObject({
      lines: [{ itemId: "s1", qty: "1" }],
      insurerId: "ins",
      coverBp: 7000,
      payments: [{ amount: "300000" }],
    });
    expect(bills[0].body).not.toHaveProperty("approvalCode");
  });

  it("refuses a cover above 100 % with an insurer and bills nothing", async () => {
    stubPage();
    const bills = stubApi("post", "/x/cases/entries/e1/bill", {});
    const { user } = renderPage();
    await openFile(user);
    await user.click(screen.getByRole("button", { name: "صورت‌حساب" }));
    await user.click(await screen.findByLabelText("خدمت صورت‌حساب"));
    await user.click(await screen.findByRole("option", { name: /ویزیت/ }));
    await user.click(screen.getByRole("button", { name: "افزودن خدمت/کالا" }));
    await user.type(screen.getByLabelText("درصد تعهد بیمه"), "150");
    // Without an insurer no cover is sent: nothing to refuse.
    expect(screen.getByRole("button", { name: "ادامه و دریافت" })).toBeEnabled();
    await user.click(screen.getByLabelText("بیمه‌گر"));
    await user.click(await screen.findByRole("option", { name: /بیمه سلامت/ }));
    expect(screen.getByRole("button", { name: "ادامه و دریافت" })).toBeDisabled();
    expect(screen.getByText("«درصد تعهد بیمه» حداکثر ۱۰۰ است")).toBeInTheDocument();
    await user.keyboard("{Enter}");
    expect(screen.queryByText("دریافت سهم بیمار")).toBeNull();
    expect(bills).toHaveLength(0);
  });
});

describe("claims and forms", () => {
  const claim = (id: string, insurerId: string, insurer: string, share: string): InsuranceClaim => ({
    id,
    insurerId,
    insurer,
    at: "2026-12-01T08:00:00Z",
    fileNumber: "12",
    patient: "مریم نادری",
    approvalCode: "AB-12",
    share,
  });

  it("groups claims by insurer in order and names the deduction", async () => {
    stubPage();
    stubApi("get", "/x/cases/claims", [claim("e1", "i2", "تأمین اجتماعی", "100"), claim("e2", "i1", "بیمه سلامت", "50"), claim("e3", "i2", "تأمین اجتماعی", "200")]);
    const settles = stubApi("post", "/x/cases/claims/settle", { deduction: "20" });
    const { user } = renderPage();
    const headings = await screen.findAllByRole("heading", { level: 3 });
    expect(headings.map((h) => h.textContent)).toEqual(["تأمین اجتماعی", "بیمه سلامت"]);
    const group = headings[0].closest("section")!;
    expect(group).toHaveTextContent("(۲ مورد، ۳۰۰)");
    await user.click(within(group).getByRole("button", { name: "تسویه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تسویه ثبت شد؛ کسورات بیمه به تخفیفات رفت");
    expect(settles[0].body).toMatchObject({ insurerId: "i2", entryIds: ["e1", "e3"] });
  });

  it("offers only presets not yet added as forms", async () => {
    stubPage();
    const added = stubApi("post", "/x/cases/templates", {});
    const { user } = renderPage();
    expect(await screen.findByText("علائم حیاتی (۳ فیلد)")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "+ علائم حیاتی" })).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "+ بینایی‌سنجی" }));
    await screen.findByText("فرم ذخیره شد");
    expect(added[0].body).toEqual({ preset: "optometry" });
  });
});
