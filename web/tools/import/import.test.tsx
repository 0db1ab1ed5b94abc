import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { HttpResponse } from "msw";
import { holdAnswers, renderWithProviders, stubApi, testTenantContext } from "@/test";
import { ImportPage } from "./index";

const renderPage = (tenant = testTenantContext()) => renderWithProviders(<ToastProvider><ImportPage /></ToastProvider>, { tenant });
const csv = (lines: string[]) => new File([lines.join("\n")], "DATA.CSV", { type: "text/csv" });
const rows60 = ["name,code", ...Array.from({ length: 60 }, (_, i) => `کالا ${i},${i}`)];

describe("import page", () => {
  it("checks, imports once and stays closed until a new clean check", async () => {
    const calls = stubApi("post", "/import/items", ({ body }) =>
      (body as { dryRun: boolean }).dryRun ? { total: 60, ok: 60, errors: [] } : { total: 60, ok: 60, errors: [], created: 60 });
    const { user } = renderPage();
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), csv(rows60));
    const preview = await screen.findByText("پیش‌نمایش (۶۰ ردیف)");
    expect(screen.getByLabelText("فایل (xlsx یا csv)").parentElement).toHaveTextContent("DATA.CSV");
    const table = within(preview.closest("section, div")!.parentElement!);
    expect(table.getAllByRole("row")).toHaveLength(51);
    expect(table.getAllByRole("row")[1]).toHaveTextContent(/^۲کالا 00$/);

    const final = screen.getByRole("button", { name: "ورود نهایی" });
    expect(final).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "بررسی" }));
    await waitFor(() => expect(final).toBeEnabled());
    await user.click(final);
    expect(await screen.findByText("۶۰ ردیف وارد شد")).toBeInTheDocument();
    expect(screen.getByText("۶۰ ردیف، ۶۰ سالم، ۰ خطا، ۶۰ ثبت شد")).toBeInTheDocument();
    expect(final).toBeDisabled();
    expect(calls.map((c) => (c.body as { dryRun: boolean }).dryRun)).toEqual([true, false]);
    expect((calls[0].body as { rows: unknown[] }).rows[0]).toEqual({ name: "کالا 0", code: "0" });
  });

  it("sends a cell's doubled quotes, quoted line break and formula guard as the file means them", async () => {
    const calls = stubApi("post", "/import/items", { total: 2, ok: 2, errors: [] });
    const { user } = renderPage();
    const file = new File(
      ["\uFEFFname,price,note\r\n", '"پیچ 1/2"" استیل",1500,"ردیف اول\r\nادامه"\r\n', "'=مهره,200,'-ویژه\r\n"],
      "items.csv",
      { type: "text/csv" },
    );
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), file);
    expect(await screen.findByText("پیش‌نمایش (۲ ردیف)")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "بررسی" }));
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0].body).toEqual({
      dryRun: true,
      rows: [
        { name: 'پیچ 1/2" استیل', price: "1500", note: "ردیف اول\r\nادامه" },
        { name: "=مهره", price: "200", note: "-ویژه" },
      ],
    });
  });

  it("keeps the final import closed after errors and after a kind change", async () => {
    stubApi("post", "/import/items", { total: 2, ok: 1, errors: [{ row: 3, message: "کد تکراری" }] });
    stubApi("post", "/import/persons", { total: 2, ok: 2, errors: [] });
    const { user } = renderPage();
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), csv(["name", "a", "b"]));
    await user.click(await screen.findByRole("button", { name: "بررسی" }));
    expect(await screen.findByText("ردیف ۳: کد تکراری")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ورود نهایی" })).toBeDisabled();

    await user.selectOptions(screen.getByLabelText("نوع اطلاعات"), "persons");
    await user.click(screen.getByRole("button", { name: "بررسی" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "ورود نهایی" })).toBeEnabled());
    await user.selectOptions(screen.getByLabelText("نوع اطلاعات"), "items");
    expect(screen.getByRole("button", { name: "ورود نهایی" })).toBeDisabled();
  });

  it("says a failed check in place of its result, with a retry that checks again", async () => {
    let answers = 0;
    const calls = stubApi("post", "/import/items", () =>
      ++answers === 1 ? new HttpResponse("<html>Bad Gateway</html>", { status: 502 }) : { total: 1, ok: 1, errors: [] });
    const { user } = renderPage();
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), csv(["name,code", "x,1"]));
    await user.click(await screen.findByRole("button", { name: "بررسی" }));
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("۱ ردیف، ۱ سالم، ۰ خطا")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(calls.map((c) => (c.body as { dryRun: boolean }).dryRun)).toEqual([true, true]);
  });

  it("leaves both buttons disabled for a header without data rows", async () => {
    const { user } = renderPage();
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), csv(["name,code"]));
    await waitFor(() => expect(screen.getByRole("button", { name: "بررسی" })).toBeDisabled());
    expect(screen.getByRole("button", { name: "ورود نهایی" })).toBeDisabled();
  });

  it("sends nothing without import.run", async () => {
    const { user } = renderPage(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never));
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), csv(["name,code", "x,1"]));
    await screen.findByText("پیش‌نمایش (۱ ردیف)");
    expect(screen.getByRole("button", { name: "بررسی" })).toBeDisabled();
  });

  it("shows the loading state while a check is awaited, then its result in its place", async () => {
    const gate = holdAnswers();
    stubApi("post", "/import/items", async () => { await gate.held(); return { total: 1, ok: 1, errors: [] }; });
    const { user } = renderPage();
    await user.upload(screen.getByLabelText("فایل (xlsx یا csv)"), csv(["name,code", "x,1"]));
    await user.click(await screen.findByRole("button", { name: "بررسی" }));
    expect(await screen.findByText("در حال بارگذاری…")).toBeInTheDocument();
    await act(async () => gate.release());
    expect(await screen.findByText("۱ ردیف، ۱ سالم، ۰ خطا")).toBeInTheDocument();
    expect(screen.queryByText("در حال بارگذاری…")).toBeNull();
  });
});
