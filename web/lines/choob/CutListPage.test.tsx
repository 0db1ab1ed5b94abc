import { describe, expect, it } from "vitest";
import { act, screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { CutListPage } from "./CutListPage";
import type { CutPlan } from "./queries";

const ITEMS = { items: [{ id: "mdf", name: "ام‌دی‌اف ۱۶ میل" }, { id: "pvc", name: "نوار لبه PVC" }], total: 2 };
const PERSONS = { items: [{ id: "p1", displayName: "کابینت نوین", mobile: null }, { id: "p2", displayName: "مهدی رحیمی", mobile: null }], total: 2 };
const SETTINGS = { sheetW: 366, sheetH: 183, kerf: 0.4, cutFeePerSheet: "1500000", edgeLaborPerM: "80000" };

const sheet = (n: number) => ({ pieces: Array.from({ length: n }, (_, i) => ({ x: i * 60, y: 0, w: 60, h: 40 })) });
const PLAN: CutPlan = { sheets: [sheet(2), sheet(1), sheet(1)], sheetW: 366, sheetH: 183, wastePct: 12.3456, edgeMeters: 1250.5, total: "48500000" };

function stubBase(tenant = testTenantContext()) {
  stubApi("get", "/items", ITEMS);
  stubApi("get", "/persons", PERSONS);
  stubApi("get", "/choob/settings", SETTINGS);
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return renderWithProviders(
    <ToastProvider>
      <CutListPage />
    </ToastProvider>,
    { tenant },
  );
}

async function fillJob(user: ReturnType<typeof stubBase>["user"]) {
  await user.click(screen.getByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: /کابینت نوین/ }));
  await screen.findAllByRole("option", { name: "ام‌دی‌اف ۱۶ میل" });
  await user.selectOptions(screen.getByLabelText("ورق"), "mdf");
  await user.type(screen.getByLabelText("طول قطعه ۱"), "۶۰");
  await user.type(screen.getByLabelText("عرض قطعه ۱"), "40/5");
  await user.selectOptions(screen.getByLabelText("لبه‌های قطعه ۱"), "2");
}

describe("cut list", () => {
  it("sends only the valid rows and draws one sheet per drawing", async () => {
    const { user } = stubBase();
    await fillJob(user);
    await user.click(screen.getByRole("button", { name: "قطعه" }));
    await user.type(screen.getByLabelText("طول قطعه ۲"), "30");
    await user.type(screen.getByLabelText("عرض قطعه ۲"), "20");
    await user.clear(screen.getByLabelText("تعداد قطعه ۲"));
    await user.type(screen.getByLabelText("تعداد قطعه ۲"), "0");
    const planned = stubApi("post", "/choob/plan", PLAN);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    expect(await screen.findByText("۳ ورق، پرت ۱۲٫۳۵٪، نوار لبه ۱٬۲۵۰٫۵ متر")).toBeInTheDocument();
    expect(planned[0].body).toEqual({ personId: "p1", sheetItemId: "mdf", edgeItemId: null, pieces: [{ w: 60, h: 40.5, count: 1, edges: 2 }] });
    expect(screen.getAllByRole("img").map((s) => s.getAttribute("aria-label"))).toEqual(["ورق ۱", "ورق ۲", "ورق ۳"]);
    const rect = screen.getAllByRole("img")[0].querySelector("rect");
    expect(rect?.getAttribute("fill")).toBe("#d97706");
    expect(screen.getByTestId("plan-total").textContent).toContain("۴۸٬۵۰۰٬۰۰۰");
  });

  it("keeps calculation off with no valid row, and refuses an unreadable length", async () => {
    const { user } = stubBase();
    await fillJob(user);
    const calc = screen.getByRole("button", { name: "محاسبه" });
    expect(calc).toBeEnabled();
    await user.clear(screen.getByLabelText("عرض قطعه ۱"));
    expect(calc).toBeDisabled();
    await user.type(screen.getByLabelText("عرض قطعه ۱"), "4x");
    expect(screen.getByText("عدد نامعتبر: 4x")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "قطعه" }));
    await user.type(screen.getByLabelText("طول قطعه ۲"), "30");
    await user.type(screen.getByLabelText("عرض قطعه ۲"), "20");
    expect(calc).toBeDisabled();
  });

  it.each(["1.5", "۲/۵"])("refuses %j pieces of a cut instead of planning a fraction of one", async (typed) => {
    const { user } = stubBase();
    await fillJob(user);
    const calc = screen.getByRole("button", { name: "محاسبه" });
    expect(calc).toBeEnabled();
    await user.clear(screen.getByLabelText("تعداد قطعه ۱"));
    await user.type(screen.getByLabelText("تعداد قطعه ۱"), typed);
    expect(screen.getByLabelText("تعداد قطعه ۱")).toHaveAttribute("aria-invalid", "true");
    expect(calc).toBeDisabled();
  });

  it("keeps the plan on a customer change or an added row, drops it on a typed row, the sheet or a removal", async () => {
    const { user } = stubBase();
    await fillJob(user);
    stubApi("post", "/choob/plan", PLAN);
    const calc = screen.getByRole("button", { name: "محاسبه" });
    const planShown = () => screen.queryByRole("button", { name: "فاکتور فروش" }) !== null;

    await user.click(calc);
    await screen.findByRole("button", { name: "فاکتور فروش" });
    await user.click(screen.getByLabelText("مشتری"));
    await user.clear(screen.getByLabelText("مشتری"));
    await user.type(screen.getByLabelText("مشتری"), "مهدی");
    await user.click(await screen.findByRole("option", { name: /مهدی رحیمی/ }));
    await user.click(screen.getByRole("button", { name: "قطعه" }));
    expect(planShown()).toBe(true);
    await user.type(screen.getByLabelText("طول قطعه ۲"), "3");
    expect(planShown()).toBe(false);

    await user.click(calc);
    await screen.findByRole("button", { name: "فاکتور فروش" });
    await user.click(screen.getByRole("button", { name: "حذف قطعه ۲" }));
    expect(planShown()).toBe(false);

    await user.click(calc);
    await screen.findByRole("button", { name: "فاکتور فروش" });
    await user.selectOptions(screen.getByLabelText("نوار لبه"), "pvc");
    expect(planShown()).toBe(false);
  });

  it("issues a quote, and retries a failed, closed sale with the same key", async () => {
    const { user } = stubBase();
    await fillJob(user);
    stubApi("post", "/choob/plan", PLAN);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    const quoted = stubApi("post", "/choob/orders", { type: "quote", number: 55 }, { once: true });
    await user.click(await screen.findByRole("button", { name: "پیش‌فاکتور" }));
    await screen.findByText("پیش‌فاکتور ۵۵ صادر شد");
    expect(quoted[0].body).toMatchObject({ mode: "quote", sheetItemId: "mdf" });
    expect(quoted[0].body).not.toHaveProperty("opId");

    const failed = stubError("post", "/choob/orders", 503, { message: "سرویس در دسترس نیست" });
    await user.click(screen.getByRole("button", { name: "فاکتور فروش" }));
    expect(await screen.findByText("فروش لیست برش")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByText("فروش لیست برش")).not.toBeInTheDocument());
    expect(screen.getByRole("button", { name: "فاکتور فروش" })).toBeInTheDocument();

    const sold = stubApi("post", "/choob/orders", { type: "sale", number: 1201 });
    await user.click(screen.getByRole("button", { name: "فاکتور فروش" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۱۲۰۱ صادر شد");
    expect(failed[0].body).toMatchObject({ mode: "sale", payments: [{ method: "cash", amount: "48500000" }] });
    expect((sold[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
    // The plan the shop cuts by stays after its sale.
    await waitFor(() => expect(screen.queryByText("فروش لیست برش")).not.toBeInTheDocument());
    expect(screen.getByText(/^۳ ورق/)).toBeInTheDocument();
  });

  it("drops a plan that comes after a row was edited", async () => {
    const { user } = stubBase();
    await fillJob(user);
    const gate = holdAnswers();
    const asked = stubApi("post", "/choob/plan", async () => {
      await gate.held();
      return PLAN;
    });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await waitFor(() => expect(asked).toHaveLength(1));
    await user.type(screen.getByLabelText("طول قطعه ۱"), "5");
    await act(async () => gate.release());
    await waitFor(() => expect(screen.getByRole("button", { name: "محاسبه" })).toBeEnabled());
    expect(screen.queryByRole("button", { name: "فاکتور فروش" })).not.toBeInTheDocument();
  });

  it("saves the settings only after an edit, with all five members", async () => {
    const { user } = stubBase();
    const save = await screen.findByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("ضخامت تیغ (سانتی‌متر)"));
    await user.type(screen.getByLabelText("ضخامت تیغ (سانتی‌متر)"), "۰٫۳");
    await user.clear(screen.getByLabelText("اجرت لبه هر متر"));
    const put = stubApi("put", "/choob/settings", undefined);
    await user.click(save);
    await screen.findByText("تنظیمات ذخیره شد");
    expect(put[0].body).toEqual({ sheetW: 366, sheetH: 183, kerf: 0.3, cutFeePerSheet: "1500000", edgeLaborPerM: "0" });
  });

  it("hides the settings without the right and shows a failed item list with a retry", async () => {
    stubError("get", "/items", 500, { message: "کالاها خوانده نشد" });
    stubApi("get", "/choob/settings", SETTINGS);
    renderWithProviders(
      <ToastProvider>
        <CutListPage />
      </ToastProvider>,
      { tenant: testTenantContext({ me: { permissions: ["sales.invoice.create"], mode: "accountant", role: "فروشنده" } }) },
    );
    expect(await screen.findByText("کالاها خوانده نشد")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText("تنظیمات ورق و اجرت")).not.toBeInTheDocument();
  });
});
