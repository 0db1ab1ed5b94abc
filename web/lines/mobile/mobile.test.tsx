import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { http, HttpResponse } from "msw";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, server, stubApi, testTenantContext } from "@/test";
import { stubHeld } from "@/test/held";
import { API_BASE } from "@/frame/api";
import { DevicesPage, UsedPage, imeiDigits, isValidImei, type PhoneUnit } from ".";

const createObjectURL = URL.createObjectURL;
afterEach(() => {
  vi.restoreAllMocks();
  URL.createObjectURL = createObjectURL;
});

describe("IMEI", () => {
  it.each([
    ["490154203237518", true],
    ["۴۹۰۱۵۴-۲۰۳۲۳۷ ۵۱۸", true],
    ["490154203237517", false],
    ["49015420323751", false],
    ["4901542032375180", false],
  ])("%s is valid: %s", (text, valid) => {
    expect(isValidImei(text)).toBe(valid);
  });

  it("folds Persian and Arabic digits and drops the rest", () => {
    expect(imeiDigits("۴٩0-1 5")).toBe("49015");
  });
});

const UNIT = (over: Partial<PhoneUnit>): PhoneUnit => ({
  serialId: "s1",
  imei: "490154203237518",
  item: { name: "آیفون ۱۱" },
  model: "iPhone 11 64GB",
  condition: "used",
  grade: "B",
  battery: 85,
  status: "in-stock",
  flagged: false,
  flagNote: "",
  registry: "unknown",
  warrantyUntil: null,
  ...over,
});

const page = (ui: React.ReactElement, settings?: object) =>
  renderWithProviders(<ToastProvider>{ui}</ToastProvider>, settings ? { tenant: withSettings(settings) } : {});

function withSettings(extra: object) {
  const ctx = testTenantContext();
  return { ...ctx, tenant: { ...ctx.tenant, settings: { ...ctx.tenant.settings, ...extra } } };
}

describe("the devices page", () => {
  it("reads the blocking switch as off when the setting is absent and stores a change", async () => {
    const list = stubApi("get", "/mobile/devices", [UNIT({})]);
    const stored = stubApi("put", "/mobile/settings", undefined);
    const { user } = page(<DevicesPage />);
    expect(await screen.findByText("کارکرده B، باتری ۸۵٪")).toBeInTheDocument();
    expect(list[0].url.searchParams.get("status")).toBe("in-stock");
    expect(list[0].url.searchParams.has("search")).toBe(false);
    const box = screen.getByRole("checkbox", { name: "جلوگیری از فروش گوشی رجیسترنشده" });
    expect(box).not.toBeChecked();
    await user.click(box);
    await screen.findByText("فروش گوشی رجیسترنشده مسدود شد");
    expect(stored[0].body).toEqual({ blockUnregistered: true });
    expect(box).toBeChecked();
  });

  it("a burst of scanned IMEIs searches the last alone, its answer shown whatever order the answers come in", async () => {
    const IMEIS = ["490154203237518", "356938035643809", "352099001761481"];
    const list = stubHeld("get", "/mobile/devices", ({ url }) => {
      const search = url.searchParams.get("search");
      return search ? [UNIT({ serialId: search, imei: search, model: `مدل ${search}` })] : [UNIT({})];
    }, ({ url }) => url.searchParams.get("search") ?? "");
    const { user } = page(<DevicesPage />);
    const box = screen.getByLabelText("جستجوی IMEI");
    await user.click(box);
    await user.keyboard(IMEIS.map((imei) => imei + "{Enter}").join(""));
    expect(box).toHaveValue(IMEIS[2]);
    expect(box).toHaveFocus();
    await list.releaseAll();
    expect(list.keys().at(-1)).toBe(IMEIS[2]);
    // Each search was an IMEI as far as typed, never one run on after another.
    expect(list.keys().every((k) => IMEIS.some((imei) => imei.startsWith(k)))).toBe(true);
    expect(await screen.findByText(`مدل ${IMEIS[2]}`)).toBeInTheDocument();
    expect(screen.getAllByRole("row")).toHaveLength(2);
  });

  it("ticks the switch from the tenant's setting", async () => {
    stubApi("get", "/mobile/devices", []);
    page(<DevicesPage />, { mobile: { blockUnregistered: true } });
    expect(await screen.findByText("گوشی‌ای نیست")).toBeInTheDocument();
    expect(screen.getByRole("checkbox", { name: "جلوگیری از فروش گوشی رجیسترنشده" })).toBeChecked();
  });

  it("flags with the asked reason, does nothing on cancel, and reports an unregistered enquiry as an error", async () => {
    stubApi("get", "/mobile/devices", [UNIT({})]);
    const flagged = stubApi("post", "/mobile/devices/490154203237518/flag", undefined);
    stubApi("post", "/mobile/devices/490154203237518/registry", { registry: "not-registered" });
    const prompt = vi.spyOn(window, "prompt").mockReturnValueOnce(null).mockReturnValueOnce(" سرقتی ");
    const { user } = page(<DevicesPage />);
    await user.click(await screen.findByRole("button", { name: "علامت مشکوک" }));
    expect(flagged).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "علامت مشکوک" }));
    await waitFor(() => expect(flagged[0]?.body).toEqual({ flagged: true, note: "سرقتی" }));
    expect(prompt).toHaveBeenCalledWith("علت (سرقتی، مفقودی، …)", "");
    await user.click(screen.getByRole("button", { name: "استعلام" }));
    const notice = await screen.findByText("وضعیت رجیستری: رجیستر نشده");
    expect(notice.closest("[data-tone]")).toHaveAttribute("data-tone", "error");
  });
});

const PURCHASE = {
  id: "u1",
  createdAt: "2026-12-10T09:00:00Z",
  person: { displayName: "رضا نوری" },
  nationalCode: "0499370899",
  device: { model: "iPhone 11", grade: "A", battery: 90, imei: "490154203237518" },
  price: "150000000",
  docs: [{ id: "d1", kind: "id-card" }],
};

describe("the used phone purchase", () => {
  it("needs a valid IMEI and the identity card, replaces a document of the same kind and sends the purchase", async () => {
    stubApi("get", "/mobile/used", []);
    stubApi("get", "/items", { items: [{ id: "i1", name: "گوشی کارکرده", kind: "goods" }], total: 1 });
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const posted = stubApi("post", "/mobile/used", { invoice: { number: 77 }, registry: "not-registered" });
    const { user } = page(<UsedPage />);
    await user.type(screen.getByLabelText("نام فروشنده"), "رضا");
    await user.type(screen.getByLabelText("نام خانوادگی"), "نوری");
    await user.type(screen.getByLabelText("کد ملی"), "۰۴۹۹۳۷۰۸۹۹");
    await user.type(screen.getByLabelText("موبایل"), "۰۹۱۲۰۰۰۰۰۱۲");
    await user.click(screen.getAllByLabelText("کالای انبار (گوشی کارکرده)").at(-1)!);
    await user.click(await screen.findByRole("option", { name: /گوشی کارکرده/ }));
    await user.type(screen.getByLabelText("مدل دقیق"), "iPhone 11 64");
    await user.type(screen.getByLabelText("IMEI"), "490154203237517");
    expect(screen.getByText("IMEI نامعتبر است")).toBeInTheDocument();
    await user.clear(screen.getByLabelText("IMEI"));
    await user.type(screen.getByLabelText("IMEI"), "۴۹۰۱۵۴-۲۰۳۲۳۷-۵۱۸");
    await user.type(screen.getByLabelText("سلامت باتری (٪)"), "۸۵");
    await user.type(screen.getByLabelText("قیمت خرید"), "150000000");
    const pay = screen.getByRole("button", { name: "پرداخت و ثبت خرید" });
    await user.upload(screen.getByLabelText("جعبه"), new File(["box"], "box.png", { type: "image/png" }));
    expect(pay).toBeDisabled();
    await user.upload(screen.getByLabelText("کارت ملی"), new File(["first"], "a.jpg", { type: "image/jpeg" }));
    await user.upload(screen.getByLabelText("کارت ملی"), new File(["second"], "b.pdf", { type: "application/pdf" }));
    await waitFor(() => expect(pay).toBeEnabled());
    await user.click(pay);
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    const notice = await screen.findByText("خرید ثبت شد (فاکتور ۷۷)؛ رجیستری: رجیستر نشده");
    expect(notice.closest("[data-tone]")).toHaveAttribute("data-tone", "error");
    expect(posted[0].body).toMatchObject({
      firstName: "رضا",
      nationalCode: "0499370899",
      mobile: "09120000012",
      itemId: "i1",
      imei: "490154203237518",
      grade: "A",
      battery: 85,
      price: "150000000",
      payments: [{ method: "cash", amount: "150000000" }],
      docs: [
        { kind: "id-card", mime: "application/pdf", base64: btoa("second") },
        { kind: "box", mime: "image/png", base64: btoa("box") },
      ],
      opId: expect.any(String),
    });
    expect(screen.getByLabelText("نام فروشنده")).toHaveValue("");
  });

  it("draws the IMEI and the national code left to right in Latin digits, the model as typed", async () => {
    stubApi("get", "/mobile/used", [{ ...PURCHASE, device: { ...PURCHASE.device, model: "iPhone 11 64GB" } }]);
    page(<UsedPage />);
    const imei = await screen.findByText("490154203237518");
    expect(imei.closest("bdi")).toHaveAttribute("dir", "ltr");
    expect(imei.closest("bdi")).toHaveClass("code-text");
    expect(screen.getByText("0499370899").closest("bdi")).toHaveAttribute("dir", "ltr");
    expect(screen.getByText("iPhone 11 64GB").closest("bdi")).toHaveClass("latin-digits");
  });

  it("refuses a file over 3 MB", async () => {
    stubApi("get", "/mobile/used", []);
    const { user } = page(<UsedPage />);
    await user.upload(screen.getByLabelText("کارت ملی"), new File([new Uint8Array(3 * 1024 * 1024 + 1)], "big.jpg", { type: "image/jpeg" }));
    expect(await screen.findByText("حجم مدرک باید کمتر از ۳ مگابایت باشد")).toBeInTheDocument();
    expect(screen.getByText("الزامی")).toBeInTheDocument();
  });

  it.each([
    ["image/jpeg", true],
    ["application/pdf", true],
    ["text/html", false],
    ["image/svg+xml", false],
  ])("opens a %s document in a window: %s", async (type, opens) => {
    stubApi("get", "/mobile/used", [PURCHASE]);
    server.use(http.get(`${API_BASE}/mobile/used/docs/d1`, () => new HttpResponse("<b>x</b>", { headers: { "content-type": type } })));
    const opened = vi.spyOn(window, "open").mockReturnValue({} as Window);
    URL.createObjectURL = vi.fn(() => "blob:doc");
    const { user } = page(<UsedPage />);
    expect(await screen.findByText("درجه A، باتری ۹۰٪")).toBeInTheDocument();
    await user.click(within(screen.getByRole("table")).getByRole("button", { name: "کارت ملی" }));
    if (opens) await waitFor(() => expect(opened).toHaveBeenCalledWith("blob:doc", "_blank"));
    else {
      await screen.findByText("این مدرک تصویر یا PDF نیست و باز نمی‌شود");
      expect(opened).not.toHaveBeenCalled();
    }
  });
});
