import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { PHOTO_MAX_BYTES } from "@/archetypes/shared/lineKit";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { SessionsPage, ZIBAEI_LINE, type AestheticSession } from ".";

const SESSION: AestheticSession = {
  id: "s1",
  at: "2024-03-20T08:30:00Z",
  client: "نازنین فرهادی",
  label: "لیزر موهای زائد",
  area: "فول‌بادی",
  operator: "دکتر صدری",
  materials: [{ name: "ژل", qty: 0.5 }],
  cost: "600000",
  package: { used: 2, total: 6 },
  hasBefore: false,
  hasAfter: true,
};
const BARE: AestheticSession = { ...SESSION, id: "s2", area: null, operator: null, materials: [], package: null, hasAfter: false };

const page = () => renderWithProviders(<ToastProvider><SessionsPage /></ToastProvider>);

describe("the aesthetic line", () => {
  it("has a valid configuration and demo data", () => expect(ZIBAEI_LINE.ok).toBe(true));
});

describe("the session list", () => {
  it("shows each session's materials, cost and package, and the usage with a retry on failure", async () => {
    stubApi("get", "/zibaei/sessions", [SESSION, BARE]);
    stubError("get", "/zibaei/usage", 500, { message: "خطای گزارش" });
    const { user } = page();
    const rows = (await screen.findAllByRole("row")).slice(1, 3);
    expect(rows[0]).toHaveTextContent(/لیزر موهای زائدفول‌بادی، دکتر صدری/);
    expect(within(rows[0]).getByText("ژل: ۰٫۵")).toBeInTheDocument();
    expect(within(rows[0]).getByText("۶۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(rows[0]).getByText("۲ از ۶")).toBeInTheDocument();
    expect(within(rows[0]).getByRole("button", { name: "قبل/بعد" })).toBeEnabled();
    expect(within(rows[1]).getAllByText("—")).toHaveLength(2);
    expect(within(rows[1]).getByRole("button", { name: "قبل/بعد" })).toBeDisabled();
    expect(await screen.findByText("خطای گزارش")).toBeInTheDocument();
    stubApi("get", "/zibaei/usage", [{ treatment: "botox", label: "تزریق بوتاکس", sessions: 4, avg: [{ name: "ویال", qty: 37.5 }], cost: "9375000" }]);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("ویال: ۳۷٫۵")).toBeInTheDocument();
  });

  it("fetches only the photo a session has", async () => {
    stubApi("get", "/zibaei/sessions", [SESSION]);
    stubApi("get", "/zibaei/usage", []);
    const before = stubApi("get", "/zibaei/sessions/:id/photo/before", { mime: "image/png", base64: "QQ==" });
    stubApi("get", "/zibaei/sessions/:id/photo/after", { mime: "image/webp", base64: "Qg==" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قبل/بعد" }));
    const dialog = await screen.findByRole("dialog", { name: "قبل و بعد — نازنین فرهادی (لیزر موهای زائد)" });
    expect(await within(dialog).findByRole("img", { name: "عکس بعد" })).toHaveAttribute("src", "data:image/webp;base64,Qg==");
    expect(within(dialog).getByText("عکس ندارد")).toBeInTheDocument();
    expect(before).toHaveLength(0);
  });
});

describe("recording a session", () => {
  async function openDialog() {
    stubApi("get", "/zibaei/sessions", []);
    stubApi("get", "/zibaei/usage", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نازنین فرهادی", mobile: null }], total: 1 });
    stubApi("get", "/x/members", [{ id: "m1", personId: "p1", state: "active", plan: "لیزر ۶ جلسه", sessionsUsed: 2, sessionsTotal: 6 }]);
    const items = stubApi("get", "/items", { items: [{ id: "i1", name: "ژل خنک‌کننده" }, { id: "i2", name: "ویال بوتاکس" }], total: 2 });
    const posted = stubApi("post", "/zibaei/sessions");
    const rendered = page();
    const { user } = rendered;
    await user.click(await screen.findByRole("button", { name: "ثبت جلسه" }));
    const dialog = await screen.findByRole("dialog", { name: "ثبت جلسه درمان" });
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.click(within(dialog).getByLabelText("مراجع"));
    await user.click(await screen.findByRole("option", { name: /نازنین فرهادی/ }));
    return { ...rendered, dialog, posted, items };
  }

  async function addMaterial(user: Awaited<ReturnType<typeof openDialog>>["user"], dialog: HTMLElement, n: string, item: string | null, qty: string) {
    await user.click(within(dialog).getByRole("button", { name: "ماده" }));
    if (item) {
      await user.click(within(dialog).getByLabelText(`ماده ${n}`));
      await user.click(await screen.findByRole("option", { name: item }));
    }
    const box = within(dialog).getByLabelText(`مقدار ${n}`);
    await user.clear(box);
    if (qty) await user.type(box, qty);
  }

  it("sends the package, the goods with a quantity above zero as numbers, and the photos kept", async () => {
    const { user, dialog, posted, items } = await openDialog();
    await user.selectOptions(within(dialog).getByLabelText("پکیج"), await within(dialog).findByRole("option", { name: "لیزر ۶ جلسه (۲/۶)" }));
    await user.type(within(dialog).getByLabelText("ناحیه"), "صورت");
    await addMaterial(user, dialog, "۱", "ژل خنک‌کننده", "۰٫۵");
    expect(within(dialog).getByLabelText("مقدار ۱")).toHaveValue("0٫5");
    await addMaterial(user, dialog, "۲", "ویال بوتاکس", "0");
    await addMaterial(user, dialog, "۳", "ویال بوتاکس", "");
    await addMaterial(user, dialog, "۴", null, "2");
    expect(items[0].url.searchParams.get("kind")).toBe("goods");

    const photo = within(dialog).getByLabelText("عکس قبل");
    await user.upload(photo, new File([new Uint8Array(PHOTO_MAX_BYTES)], "a.png", { type: "image/png" }));
    await within(dialog).findByText("عکس انتخاب شد");
    await user.upload(photo, new File([new Uint8Array(PHOTO_MAX_BYTES + 1)], "b.png", { type: "image/png" }));
    expect(await screen.findByText("حجم عکس باید کمتر از ۳ مگابایت باشد")).toBeInTheDocument();

    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("جلسه ثبت شد");
    const body = posted[0].body as Record<string, unknown>;
    expect({ ...body, before: undefined }).toEqual({
      personId: "p1",
      membershipId: "m1",
      treatment: "laser",
      area: "صورت",
      materials: [{ itemId: "i1", qty: 0.5 }],
      after: null,
    });
    expect((body.before as { mime: string; base64: string }).mime).toBe("image/png");
    expect((body.before as { base64: string }).base64).toHaveLength((PHOTO_MAX_BYTES / 3) * 4);
  });

  it("refuses a quantity that is no number", async () => {
    const { user, dialog, posted } = await openDialog();
    await addMaterial(user, dialog, "۱", "ژل خنک‌کننده", "نیم");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(within(dialog).getByText("عدد نامعتبر: نیم")).toBeInTheDocument();
    await waitFor(() => expect(posted).toHaveLength(0));
  });
});
