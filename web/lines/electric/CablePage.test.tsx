import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { CablePage, cableTotal, suggestionText, type CableSuggestion } from "./CablePage";

const CABLE = { id: "c4", name: "کابل مفتولی ۲×۴", pricePerM: "123457", availableM: 312.5 };
const SUGGESTION: CableSuggestion = { mm2: 4, current: 13.636363, dropPct: 2.125, breaker: 16, cables: [CABLE] };

function page(tenant = testTenantContext()) {
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "علی نوری", mobile: null }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return renderWithProviders(
    <ToastProvider>
      <CablePage />
    </ToastProvider>,
    { tenant },
  );
}

describe("cable sizing and sale", () => {
  it.each([
    ["2.5", "123457", 308642n],
    ["۲٫۵", "123457", 308642n],
    ["2/5", "123457", 308642n],
    ["1.0004", "1000", 1000n],
    ["3", "99999", 299997n],
    ["x", "1000", null],
  ])("%s metres at %s settle at %s", (metres, price, total) => {
    expect(cableTotal(metres, price)).toBe(total);
  });

  it("words the answer with at most two fraction digits, the breaker only when given", () => {
    expect(suggestionText(SUGGESTION)).toBe("سطح مقطع ۴ میلی‌متر مربع، جریان ۱۳٫۶۴ آمپر، افت ولتاژ ۲٫۱۳٪، کلید ۱۶ آمپر");
    expect(suggestionText({ ...SUGGESTION, breaker: undefined, mm2: 1500 })).toBe("سطح مقطع ۱٬۵۰۰ میلی‌متر مربع، جریان ۱۳٫۶۴ آمپر، افت ولتاژ ۲٫۱۳٪");
  });

  it("sizes, keeps the answer while the inputs change, and clears it on a failure", async () => {
    const { user } = page();
    expect(screen.getByText("ابتدا محاسبه کنید")).toBeInTheDocument();
    const calc = screen.getByRole("button", { name: "محاسبه" });
    await user.type(screen.getByLabelText("توان (وات)"), "۳۰۰۰");
    expect(calc).toBeDisabled();
    await user.type(screen.getByLabelText("طول مسیر (متر)"), "25/5");
    await user.selectOptions(screen.getByLabelText("فاز"), "3");
    const asked = stubApi("post", "/electric/suggest", SUGGESTION);
    await user.click(calc);
    await screen.findByTestId("suggestion");
    expect(asked[0].body).toEqual({ watts: 3000, lengthM: 25.5, phase: 3 });
    await user.click(screen.getByRole("button", { name: "فروش کابل مفتولی ۲×۴" }));
    await user.type(screen.getByLabelText("توان (وات)"), "0");
    expect(screen.getByTestId("suggestion")).toBeInTheDocument();
    expect(screen.getByTestId("chosen-cable")).toHaveTextContent("کابل مفتولی ۲×۴");

    stubError("post", "/electric/suggest", 422, { message: "بار نامعتبر است" });
    await user.click(calc);
    expect(await screen.findByText("بار نامعتبر است")).toBeInTheDocument();
    expect(screen.queryByTestId("suggestion")).not.toBeInTheDocument();
    stubApi("post", "/electric/suggest", { ...SUGGESTION, cables: [] });
    await user.click(calc);
    expect(await screen.findByText("کابلی با این سطح مقطع تعریف نشده")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "تعریف کابل" })).toHaveAttribute("href", "/inventory/item");
  });

  it("sells the truncated total, retries a failed, closed sale with the same key, then sizes again", async () => {
    const { user } = page();
    await user.type(screen.getByLabelText("توان (وات)"), "3000");
    await user.type(screen.getByLabelText("طول مسیر (متر)"), "25");
    const asked = stubApi("post", "/electric/suggest", SUGGESTION);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await user.click(await screen.findByRole("button", { name: "فروش کابل مفتولی ۲×۴" }));
    const settle = screen.getByRole("button", { name: "تسویه" });
    await user.type(screen.getByLabelText("متراژ"), "2.5");
    expect(settle).toBeDisabled();
    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /علی نوری/ }));

    const failed = stubError("post", "/electric/cable-sale", 503, { message: "سرویس در دسترس نیست" });
    await user.click(settle);
    expect(await screen.findByText("فروش کابل مفتولی ۲×۴")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByText("فروش کابل مفتولی ۲×۴")).not.toBeInTheDocument());

    const sold = stubApi("post", "/electric/cable-sale", { number: 880 });
    await user.click(settle);
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۸۸۰ صادر و برش ثبت شد");
    expect(failed[0].body).toMatchObject({ personId: "p1", itemId: "c4", meters: 2.5, payments: [{ method: "cash", amount: "308642" }] });
    expect((sold[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
    await waitFor(() => expect(asked).toHaveLength(2));
    expect(asked[1].body).toEqual(asked[0].body);
  });

  it("offers no sale without the right", async () => {
    const { user } = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await user.type(screen.getByLabelText("توان (وات)"), "3000");
    await user.type(screen.getByLabelText("طول مسیر (متر)"), "25");
    stubApi("post", "/electric/suggest", SUGGESTION);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("cable-c4");
    expect(screen.queryByRole("button", { name: /^فروش/ })).not.toBeInTheDocument();
  });

  it("a failed sizing is said with \"تلاش دوباره\", which asks the same again", async () => {
    const { user } = page();
    await user.type(screen.getByLabelText("توان (وات)"), "3000");
    await user.type(screen.getByLabelText("طول مسیر (متر)"), "25");
    stubError("post", "/electric/suggest", 500, { message: "x" });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    const asked = stubApi("post", "/electric/suggest", SUGGESTION);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByTestId("cable-c4")).toBeInTheDocument();
    expect(asked[0].body).toEqual({ watts: 3000, lengthM: 25, phase: 1 });
  });
});
