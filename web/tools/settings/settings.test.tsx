import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { delay, HttpResponse } from "msw";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { SettingsPage, vatPercentToBp } from "./index";

function render(extra: Partial<ReturnType<typeof testTenantContext>> = {}, answers: () => void = () => undefined) {
  const base = testTenantContext();
  const tenant = testTenantContext({
    ...extra,
    tenant: {
      ...base.tenant, legalName: "",
      settings: { ...base.tenant.settings, sales: { roundStep: "1000", priceList: "p1" } as never, tax: { vatEnabled: true, legacy: 1 } as never },
    },
  });
  stubApi("get", "/tax/rates", []);
  stubApi("get", "/members", []);
  stubApi("get", "/roles", [{ id: "r-admin", name: "مدیر" }, { id: "r-seller", name: "فروشنده" }]);
  answers();
  return renderWithProviders(<ToastProvider><SettingsPage /></ToastProvider>, { tenant });
}

describe("settings", () => {
  it.each([["9", 900], ["9.5", 950], ["۹٫۵", 950]])("reads the VAT percent %s as %i bp", (text, bp) => expect(vatPercentToBp(text)).toBe(bp));
  it("refuses an unreadable VAT percent", () => expect(() => vatPercentToBp("x")).toThrow("عدد نامعتبر: x"));

  it("sends back unknown stored members, replaces the edited ones and leaves empty identity members out", async () => {
    const patch = stubApi("patch", "/tenant", {});
    const { user } = render();
    const vat = await screen.findByRole("checkbox", { name: "مشمول مالیات بر ارزش افزوده هستم" });
    await waitFor(() => expect(vat).toBeChecked());
    await user.click(vat);
    await user.click(screen.getByRole("button", { name: /^ذخیره/ }));
    await waitFor(() => expect(patch).toHaveLength(1));
    const body = patch[0].body as { legalName?: string; settings: Record<string, unknown> };
    expect("legalName" in body).toBe(false);
    expect(body.settings.sales).toEqual({ roundStep: "1000", priceList: "p1" });
    expect(body.settings.tax).toEqual({ vatEnabled: false, legacy: 1 });
  });

  it("Ctrl+S saves the settings, and waits while a dialog is open over the page", async () => {
    const patch = stubApi("patch", "/tenant", {});
    const { user } = render();
    const vat = await screen.findByRole("checkbox", { name: "مشمول مالیات بر ارزش افزوده هستم" });
    await waitFor(() => expect(vat).toBeChecked());
    expect(screen.getByRole("button", { name: /^ذخیره/ })).toHaveAttribute("aria-keyshortcuts", "Ctrl+S");
    const shown = document.createElement("dialog");
    shown.setAttribute("open", "");
    document.body.append(shown);
    await user.keyboard("{Control>}s{/Control}");
    shown.remove();
    expect(patch).toHaveLength(0);
    await user.click(vat);
    await user.keyboard("{Control>}s{/Control}");
    await waitFor(() => expect(patch).toHaveLength(1));
    expect((patch[0].body as { settings: { tax: unknown } }).settings.tax).toEqual({ vatEnabled: false, legacy: 1 });
  });

  it("sends a typed rate as bp and refuses text it cannot read", async () => {
    const posts = stubApi("post", "/tax/rates", {});
    const { user } = render();
    await user.type(await screen.findByLabelText("از تاریخ"), "1404/01/01");
    const percent = screen.getByLabelText("درصد");
    await user.clear(percent);
    await user.type(percent, "x");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect((await screen.findAllByText("عدد نامعتبر: x")).length).toBeGreaterThan(0);
    expect(posts).toHaveLength(0);
    await user.clear(percent);
    await user.type(percent, "۹٫۵");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual({ fromDate: "2025-03-21", rateBp: 950 });
  });

  it("shuts the header's save for a refused rounding step it sends, not for a tax rate it does not", async () => {
    const patch = stubApi("patch", "/tenant", {});
    const { user } = render();
    const save = await screen.findByRole("button", { name: "ذخیره" });
    const percent = screen.getByLabelText("درصد");
    await user.clear(percent);
    await user.type(percent, "x");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    expect(save).toBeEnabled();

    const round = screen.getByLabelText("گردکردن مبلغ فاکتور فروش به");
    await user.type(round, ".5");
    expect(save).toBeDisabled();
    expect(save.parentElement).toHaveTextContent(REFUSAL_NOTICE);
    await user.clear(round);
    await user.type(round, "5000");
    await user.click(save);
    await waitFor(() => expect(patch).toHaveLength(1));
    expect((patch[0].body as { settings: { sales: unknown } }).settings.sales).toEqual({ roundStep: "5000", priceList: "p1" });
  });

  it("adds a member without a role choice as the role named فروشنده", async () => {
    const added = stubApi("post", "/members", {});
    const { user } = render();
    await screen.findByRole("option", { name: "مدیر" });
    await user.type(screen.getByLabelText("موبایل"), "09120000000");
    await user.click(screen.getByRole("button", { name: "افزودن کاربر" }));
    expect(await screen.findByText("کاربر اضافه شد؛ با موبایل خود وارد شود")).toBeInTheDocument();
    expect(added[0].body).toEqual({ mobile: "09120000000", fullName: "", roleId: "r-seller" });
  });

  it.each([
    ["the users table", "/members", [{ id: "m1", isActive: true, user: { fullName: "سارا", mobile: "09121111111" }, role: { id: "r-admin", name: "مدیر" } }], "کاربران و دسترسی‌ها", "سارا"],
    ["the VAT history", "/tax/rates", [{ id: "t1", fromDate: "2025-03-21", rateBp: 1000 }], "نرخ ارزش افزوده (تاریخ‌دار)", "از تاریخ ۱۴۰۴/۰۱/۰۱: ۱۰٪"],
  ])("%s: loading, then a failure with its retry, never an empty part", async (_name, path, rows, title, shown) => {
    let calls = 0;
    const { user } = render({}, () =>
      stubApi("get", path, async () => {
        await delay(30);
        return ++calls === 1 ? HttpResponse.json({ message: "Internal Server Error" }, { status: 500 }) : rows;
      }),
    );
    const card = (await screen.findByText(title)).closest("section") as HTMLElement;
    expect(within(card).getByRole("status", { name: "در حال بارگذاری" })).toBeInTheDocument();
    const alert = await within(card).findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await within(card).findByText(shown)).toBeInTheDocument();
    expect(calls).toBe(2);
  });

  it("hides the archetypes card unless the business may choose", async () => {
    render();
    await screen.findByText("اطلاعات کسب‌وکار");
    expect(screen.queryByText("الگوهای کسب‌وکار")).toBeNull();
  });

  it("picks a business line, locks the edition's archetype and sends only the others", async () => {
    const put = stubApi("put", "/tenant/archetypes", {});
    const { user } = render({ archetypeChoice: true });
    const brokerage = await screen.findByRole("checkbox", { name: /کمیسیون\/واسطه‌گری/ });
    expect(brokerage).toBeChecked();
    expect(brokerage).toBeDisabled();
    const search = screen.getByLabelText("صنف شما");
    await user.type(search, "قناد");
    const line = await screen.findByRole("button", { name: "قنادی (فروش بارکدی/لیستی، فروش وزنی، تولید)" });
    expect(screen.getAllByRole("button").filter((b) => b.textContent?.includes("(")).length).toBeLessThanOrEqual(8);
    await user.click(line);
    expect(screen.getByText("الگوهای «قنادی» انتخاب شد؛ در صورت نیاز تغییر دهید و ذخیره کنید.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /^قنادی/ })).toBeNull();
    await user.click(screen.getByRole("checkbox", { name: /^تولید/ }));
    await user.click(screen.getByRole("button", { name: "ذخیره الگوها" }));
    expect(await screen.findByText("الگوهای کسب‌وکار ذخیره شد؛ ابزارهای جدید در منوی «ابزارهای صنفی» است")).toBeInTheDocument();
    expect(put[0].body).toEqual({ archetypes: ["A", "B"] });
    await user.type(search, "ی");
    expect(await screen.findAllByRole("button", { name: /\(/ })).not.toHaveLength(0);
  });

  it("sends an empty list when only the edition's archetype is ticked", async () => {
    const put = stubApi("put", "/tenant/archetypes", {});
    const { user } = render({ archetypeChoice: true });
    await user.click(await screen.findByRole("button", { name: "ذخیره الگوها" }));
    await waitFor(() => expect(put).toHaveLength(1));
    expect(put[0].body).toEqual({ archetypes: [] });
  });
});
