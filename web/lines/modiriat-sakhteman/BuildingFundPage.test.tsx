import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider, isoDaysFromToday, localNoonTimestamp } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { BuildingFundPage, type BuildingStatement } from "./BuildingFundPage";

const statement = (year: number, month: number, over: Partial<BuildingStatement> = {}): BuildingStatement => ({
  year,
  month,
  opening: "50000000",
  collected: "120000000",
  donations: "0",
  spent: "180000000",
  closing: "-10000000",
  byCat: [{ cat: "cleaning", label: "نظافت", amount: "18000000" }],
  reservePct: 10,
  reserve: "12000000",
  outstanding: "45000000",
  expenses: [
    {
      id: "e1",
      createdAt: "2025-03-05T08:30:00Z",
      cat: "capital",
      label: "هزینه سرمایه‌ای (مالکان)",
      description: "تعویض موتور",
      amount: "150000000",
      fromReserve: true,
      sharedTo: "owner",
    },
  ],
  ...over,
});

function page(first: BuildingStatement) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  const asked = stubApi("get", "/modiriat-sakhteman/statement", ({ url }) => {
    const y = url.searchParams.get("year");
    const m = url.searchParams.get("month");
    return y && m ? statement(Number(y), Number(m)) : first;
  });
  return { asked, ...renderWithProviders(<ToastProvider><BuildingFundPage /></ToastProvider>) };
}

const query = (call: { url: URL }) => Object.fromEntries(call.url.searchParams);

describe("monthly statement", () => {
  it("loads without a month, then wraps the year both ways", async () => {
    const { asked, user } = page(statement(1403, 1));
    expect(await screen.findByText("صورت‌حساب فروردین ۱۴۰۳")).toBeInTheDocument();
    expect(query(asked[0])).toEqual({});
    expect(screen.getByRole("group", { name: "مانده پایان ماه" })).toHaveClass("text-red-700");
    expect(screen.getByText("از صندوق ذخیره")).toBeInTheDocument();
    expect(screen.getByText("تقسیم بین مالکان")).toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: "ماه قبل" }));
    expect(await screen.findByText("صورت‌حساب اسفند ۱۴۰۲")).toBeInTheDocument();
    expect(query(asked[1])).toEqual({ year: "1402", month: "12" });
    await user.click(screen.getByRole("button", { name: "ماه بعد" }));
    await user.click(await screen.findByRole("button", { name: "ماه بعد" }));
    expect(await screen.findByText("صورت‌حساب اردیبهشت ۱۴۰۳")).toBeInTheDocument();
  });

  it("goes from month 12 to month 1 of the next year", async () => {
    const { asked, user } = page(statement(1402, 12, { byCat: [], expenses: [] }));
    expect(await screen.findByText("هزینه‌ای در این ماه نیست")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ماه بعد" }));
    expect(await screen.findByText("صورت‌حساب فروردین ۱۴۰۳")).toBeInTheDocument();
    expect(query(asked[1])).toEqual({ year: "1403", month: "1" });
  });
});

describe("shared expense", () => {
  const fill = async (user: ReturnType<typeof page>["user"], description: string) => {
    await user.click(await screen.findByRole("button", { name: "هزینه مشاع" }));
    await user.type(await screen.findByLabelText("شرح"), description);
    await user.type(screen.getByLabelText("مبلغ"), "150000000");
  };
  const settle = async (user: ReturnType<typeof page>["user"]) => {
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/modiriat-sakhteman/expenses", undefined);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    return posted;
  };

  it("bills a capital expense to the owners whatever the payer select held", async () => {
    const { user } = page(statement(1403, 1));
    await fill(user, "ن");
    expect(screen.getByRole("button", { name: "پرداخت" })).toBeDisabled();
    await user.type(screen.getByLabelText("شرح"), "وسازی");
    await user.click(screen.getByLabelText(/تقسیم این هزینه/));
    expect(screen.getByLabelText("پرداخت‌کننده")).toHaveValue("resident");
    await user.selectOptions(screen.getByLabelText("دسته"), "capital");
    expect(screen.getByLabelText("پرداخت‌کننده")).toBeDisabled();
    expect(screen.getByLabelText("پرداخت‌کننده")).toHaveValue("owner");
    await user.selectOptions(screen.getByLabelText("روش تقسیم"), "area");
    const posted = await settle(user);
    await screen.findByText("هزینه ثبت و بین واحدها تقسیم شد");
    expect(posted[0].body).toMatchObject({
      cat: "capital",
      description: "نوسازی",
      amount: "150000000",
      fromReserve: false,
      share: { method: "area", billTo: "owner", dueDate: localNoonTimestamp(isoDaysFromToday(10)) },
    });
  });

  it("keeps the sharing and the owners after leaving capital, and posts share null when unticked", async () => {
    const { user } = page(statement(1403, 1));
    await fill(user, "لامپ راهرو");
    await user.selectOptions(screen.getByLabelText("دسته"), "capital");
    await user.selectOptions(screen.getByLabelText("دسته"), "repair");
    expect(screen.getByLabelText(/تقسیم این هزینه/)).toBeChecked();
    expect(screen.getByLabelText("پرداخت‌کننده")).toHaveValue("owner");
    expect(screen.getByLabelText("پرداخت‌کننده")).toBeEnabled();
    await user.click(screen.getByLabelText(/تقسیم این هزینه/));
    await user.click(screen.getByLabelText(/برداشت از صندوق ذخیره/));
    const posted = await settle(user);
    await screen.findByText("هزینه ثبت شد");
    expect(posted[0].body).toMatchObject({ cat: "repair", fromReserve: true, share: null, opId: expect.any(String) });
  });
});
