import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { AftercarePage, type WarrantyJob } from "./index";

const job = (over: Partial<WarrantyJob> & { id: string; number: string }): WarrantyJob => ({
  customer: "رضا امیری",
  subject: "لپ‌تاپ ایسوس — تعویض فن",
  reworks: 0,
  inWarranty: true,
  warrantyUntil: "2024-04-20",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <AftercarePage />
    </ToastProvider>,
  );

const row = async (number: string) => (await screen.findByText(number)).closest("tr") as HTMLElement;

describe("warranty returns and unclaimed devices", () => {
  it("offers a rework only in warranty and opens it with a trimmed problem of two characters or more", async () => {
    const asks = stubApi("get", "/tamirat/warranty", [
      job({ id: "j1", number: "501", reworks: 2 }),
      job({ id: "j2", number: "502", inWarranty: false }),
    ]);
    stubApi("get", "/tamirat/unclaimed", []);
    const posted = stubApi("post", "/tamirat/warranty/j1/rework", { number: "733" });
    const { user } = page();
    const ended = within(await row("۵۰۲"));
    expect(ended.getByText("پایان یافته")).toBeInTheDocument();
    expect(ended.queryByRole("button", { name: "برگشتی" })).not.toBeInTheDocument();
    const open = within(await row("۵۰۱"));
    expect(open.getByText("۲ برگشتی")).toBeInTheDocument();
    expect(open.getByText("۱۴۰۳/۰۲/۰۱")).toBeInTheDocument();

    await user.click(open.getByRole("button", { name: "برگشتی" }));
    expect(await screen.findByText("برگشتی ضمانت — کار ۵۰۱")).toBeInTheDocument();
    const problem = screen.getByLabelText("ایراد");
    await user.type(problem, " x ");
    expect(screen.getByRole("button", { name: "باز کردن کارت کار" })).toBeDisabled();
    await user.type(problem, "صدای فن");
    await user.click(screen.getByRole("button", { name: "باز کردن کارت کار" }));
    expect(await screen.findByText("کارت کار برگشتی ۷۳۳ باز شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ problem: "x صدای فن" });
    await waitFor(() => expect(asks.length).toBeGreaterThan(1));
  });

  it("searches by the trimmed text and leaves it out when empty", async () => {
    const asks = stubApi("get", "/tamirat/warranty", []);
    stubApi("get", "/tamirat/unclaimed", []);
    const { user } = page();
    expect(await screen.findByText("کار تحویل‌شده‌ای نیست")).toBeInTheDocument();
    expect(asks[0].url.searchParams.has("search")).toBe(false);
    await user.type(screen.getByPlaceholderText("شماره یا دستگاه…"), " ایسوس ");
    await waitFor(() => expect(asks.at(-1)!.url.searchParams.get("search")).toBe("ایسوس"));
  });

  it("lists unclaimed devices and texts their owners", async () => {
    stubApi("get", "/tamirat/warranty", []);
    stubApi("get", "/tamirat/unclaimed", [
      { id: "u1", number: "480", customer: "نرگس فلاحی", subject: "گوشی سامسونگ", readySince: "2024-03-10", days: 45, fee: "900000" },
    ]);
    const sent = stubApi("post", "/tamirat/unclaimed/notify", { sent: 1 });
    const { user } = page();
    const line = within(await row("۴۸۰"));
    expect(line.getByText("۴۵ روز")).toBeInTheDocument();
    expect(line.getByText("۹۰۰٬۰۰۰")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "پیامک یادآوری" }));
    expect(await screen.findByText("۱ پیامک ارسال شد")).toBeInTheDocument();
    expect(sent).toHaveLength(1);
  });

  it("offers a retry on each failed list", async () => {
    stubError("get", "/tamirat/warranty", 500, { message: "خطا" });
    stubError("get", "/tamirat/unclaimed", 500, { message: "خطا" });
    page();
    await waitFor(() => expect(screen.getAllByRole("button", { name: "تلاش دوباره" })).toHaveLength(2));
  });
});
