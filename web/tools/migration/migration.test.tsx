import { describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { MigrationPage, changeKind, configKey, initialAccountMap, type MigrationAnalysis } from "./index";

const fields = {
  persons: [{ key: "name", label: "نام", required: true }, { key: "mobile", label: "موبایل", required: false }],
  items: [{ key: "name", label: "نام کالا", required: true }, { key: "code", label: "کد", required: false }],
  "account-balances": [{ key: "code", label: "کد", required: true }],
};
const analysis = (amountUnit: MigrationAnalysis["amountUnit"]): MigrationAnalysis => ({
  source: "generic", amountUnit, fields,
  plans: [{ sheet: "persons", entity: "persons", columns: { نام: "name", تلفن: "mobile" }, headers: ["نام", "تلفن"], rows: 1, missing: [] }],
  accountRows: [], accounts: [],
});
const csv = () => new File(["نام,تلفن\nرضا,0912\n"], "persons.csv", { type: "text/csv" });
const render = (tenant = testTenantContext()) => renderWithProviders(<ToastProvider><MigrationPage /></ToastProvider>, { tenant });

describe("migration helpers", () => {
  it("keeps only mappings the new kind knows", () => {
    const plan = analysis("rial").plans[0];
    expect(changeKind(plan, "items", fields).columns).toEqual({ نام: "name", تلفن: null });
  });

  it("starts covered rows skipped, proposals chosen, others empty", () => {
    expect(initialAccountMap([
      { key: "1", name: "a", covered: "cheques", suggestedId: "x" },
      { key: "2", name: "b", covered: null, suggestedId: "y" },
      { key: "3", name: "c", covered: null, suggestedId: null },
    ])).toEqual({ 1: "skip", 2: "y", 3: "" });
  });

  it("gives equal keys for equal configurations whatever the member order", () => {
    const p = analysis("rial").plans[0];
    const q = { ...p, columns: { تلفن: "mobile", نام: "name" } };
    expect(configKey([p], "rial", "debit", {}, [])).toBe(configKey([q], "rial", "debit", {}, []));
  });
});

describe("migration page", () => {
  it("opens the final run only after a clean dry run of this configuration, and closes it on an edit or a new analysis", async () => {
    stubApi("post", "/migration/analyze", analysis("ask"));
    const runs = stubApi("post", "/migration/run", ({ body }) =>
      ({ dryRun: (body as { dryRun: boolean }).dryRun, done: !(body as { dryRun: boolean }).dryRun, errors: [], warnings: [], counts: { persons: 1 }, createdUnits: [], reconciliation: [] }));
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = render();
    await user.upload(screen.getByLabelText(/فایل‌های Excel یا CSV/), csv());
    const dry = await screen.findByRole("button", { name: "بررسی کامل (بدون ثبت)" });
    const final = screen.getByRole("button", { name: "ورود نهایی" });
    expect(screen.getByText("واحد مبالغ را انتخاب کنید")).toBeInTheDocument();
    expect(dry).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("واحد مبالغ در فایل"), "toman");
    await user.click(dry);
    await waitFor(() => expect(final).toBeEnabled());

    await user.selectOptions(screen.getByLabelText("مانده مثبت در ستون «مانده» یعنی"), "credit");
    expect(final).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("مانده مثبت در ستون «مانده» یعنی"), "debit");
    expect(final).toBeEnabled();

    // A new analysis clears the approval even when it proposes the same configuration.
    await user.upload(screen.getByLabelText(/فایل‌های Excel یا CSV/), csv());
    await waitFor(() => expect(screen.getByLabelText("واحد مبالغ در فایل")).toHaveValue(""));
    await user.selectOptions(screen.getByLabelText("واحد مبالغ در فایل"), "toman");
    expect(final).toBeDisabled();

    await user.click(dry);
    await waitFor(() => expect(final).toBeEnabled());
    await user.click(final);
    expect(await screen.findByText("اطلاعات با موفقیت منتقل شد")).toBeInTheDocument();
    expect(final).toBeDisabled();
    const last = runs[runs.length - 1].body as Record<string, unknown>;
    expect(last).toMatchObject({ dryRun: false, amountUnit: "toman", positiveIs: "debit", source: "generic", accountMap: {},
      plans: [{ sheet: "persons", entity: "persons", columns: { نام: "name", تلفن: "mobile" } }] });
    expect(runs.map((r) => (r.body as { dryRun: boolean }).dryRun)).toEqual([true, true, false]);
  });

  it("shows only the header without import.run", () => {
    render(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never));
    expect(screen.getByText("مجوز ورود اطلاعات ندارید")).toBeInTheDocument();
    expect(screen.queryByLabelText(/فایل‌های Excel یا CSV/)).toBeNull();
  });

  it("says a failed analysis in the page with \"تلاش دوباره\", which analyses the same sheets again", async () => {
    let fail = true;
    const calls = stubApi("post", "/migration/analyze", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : analysis("rial")));
    const { user } = render();
    await user.upload(screen.getByLabelText(/فایل‌های Excel یا CSV/), csv());
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("button", { name: "بررسی کامل (بدون ثبت)" })).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(calls.map((c) => c.body)).toEqual([calls[0].body, calls[0].body]);
  });
});
