import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError, wholeText } from "@/test";
import { SellPage, type FabricStock } from "./index";

const fabrics: FabricStock[] = [
  {
    id: "f1",
    name: "کتان مشکی",
    attrs: { material: "کتان", widthCm: 150 },
    pricePerM: "4000000",
    remnantPricePerM: "3000000",
    rolls: [
      { id: "r1", code: "R1", remainingM: 48.5, status: "active" },
      { id: "r2", code: "R2", remainingM: 1.25, status: "remnant" },
    ],
  },
  {
    id: "f2",
    name: "حریر سفید",
    attrs: { material: "ابریشم", widthCm: 140 },
    pricePerM: "9000000",
    remnantPricePerM: "6000000",
    rolls: [{ id: "r3", code: "R7", remainingM: 0.8, status: "remnant" }],
  },
];

const page = () => {
  stubApi("get", "/parche/fabrics", { fabrics });
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "زهرا موسوی", mobile: null }], total: 1 });
  stubTreasury([cashBox("box-1", "صندوق")]);
  return renderWithProviders(
    <ToastProvider>
      <SellPage />
    </ToastProvider>,
  );
};
type User = ReturnType<typeof page>["user"];

async function chooseCustomer(user: User) {
  await user.click(await screen.findByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: /زهرا موسوی/ }));
}

async function settle(user: User) {
  await user.click(screen.getByRole("button", { name: "تسویه" }));
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("fabric sale", () => {
  it("sells a length typed in Persian digits and skips a row of 0 metres", async () => {
    const posted = stubApi("post", "/parche/sell", { number: 7001 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش" }));
    await chooseCustomer(user);
    await user.selectOptions(screen.getByLabelText("پارچه ۱"), "f1");
    await user.type(screen.getByLabelText("متر ۱"), "۲٫۵");
    await user.click(screen.getByRole("button", { name: /ردیف متری/ }));
    await user.selectOptions(screen.getByLabelText("پارچه ۲"), "f2");
    await user.type(screen.getByLabelText("متر ۲"), "0");
    expect(screen.getByText(/جمع تقریبی/)).toHaveTextContent("۱۰٬۰۰۰٬۰۰۰");
    await settle(user);
    await screen.findByText("فاکتور ۷۰۰۱ ثبت و برش‌ها انجام شد");
    expect(posted[0].body).toMatchObject({
      personId: "p1",
      lines: [{ itemId: "f1", meters: 2.5 }],
      remnantRollIds: [],
      payments: [{ method: "cash", amount: "10000000" }],
      opId: expect.any(String),
    });
  });

  it("sells ticked remnants of two fabrics alone and clears the ticks", async () => {
    const posted = stubApi("post", "/parche/sell", { number: 7002 });
    const { user } = page();
    await user.click(await screen.findByLabelText("تکه R2: ۱٫۲۵"));
    await user.click(screen.getByLabelText("تکه R7: ۰٫۸"));
    await user.click(screen.getByRole("button", { name: "فروش (۲ تکه)" }));
    expect(await screen.findByText(wholeText("تکه‌ها: کتان مشکی R2 (۱٫۲۵ متر)، حریر سفید R7 (۰٫۸ متر)"))).toBeInTheDocument();
    expect(screen.queryByLabelText("پارچه ۱")).toBeNull();
    await chooseCustomer(user);
    // 1.25 × 3,000,000 + 0.8 × 6,000,000
    expect(screen.getByText(/جمع تقریبی/)).toHaveTextContent("۸٬۵۵۰٬۰۰۰");
    await settle(user);
    await screen.findByText("فاکتور ۷۰۰۲ ثبت و برش‌ها انجام شد");
    expect(posted[0].body).toMatchObject({ lines: [], remnantRollIds: ["r2", "r3"] });
    expect(screen.getByRole("button", { name: "فروش" })).toBeInTheDocument();
  });

  it("returns to the sale on a refusal and sends the same key again", async () => {
    const refused = stubError("post", "/parche/sell", 422, { message: "طاقه‌ای با این طول نیست" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش" }));
    await chooseCustomer(user);
    await user.selectOptions(screen.getByLabelText("پارچه ۱"), "f1");
    await user.type(screen.getByLabelText("متر ۱"), "60");
    await settle(user);
    await screen.findByText("طاقه‌ای با این طول نیست");
    await waitFor(() => expect(screen.getByRole("button", { name: "تسویه" })).toBeInTheDocument());
    await settle(user);
    await waitFor(() => expect(refused).toHaveLength(2));
    expect(refused[1].body).toMatchObject({ opId: (refused[0].body as { opId: string }).opId });
  });

  it.each<[string, string, string, string | null]>([
    ["L", "140", "1", "۲٫۶"],
    ["L", "140", "2", "۵٫۱"],
    ["M", "150", "x", "۲٫۲"],
    ["M", "60", "1", null],
  ])("estimates a manto of size %s from width %s, %s of them", async (size, width, count, need) => {
    stubApi("get", "/parche/fabrics", { fabrics: [] });
    const { user } = renderWithProviders(<SellPage />);
    await screen.findByText("طاقه‌ای ثبت نشده");
    await user.selectOptions(screen.getByLabelText("سایز"), size);
    await user.clear(screen.getByLabelText("عرض پارچه (سانتی‌متر)"));
    await user.type(screen.getByLabelText("عرض پارچه (سانتی‌متر)"), width);
    await user.clear(screen.getByLabelText("تعداد"));
    await user.type(screen.getByLabelText("تعداد"), count);
    if (need === null) expect(screen.queryByText(/متراژ لازم/)).toBeNull();
    else expect(screen.getByText(`متراژ لازم: ${need} متر`)).toBeInTheDocument();
  });

  it("shows a failed fabric list with a retry", async () => {
    stubError("get", "/parche/fabrics", 500);
    renderWithProviders(<SellPage />);
    expect(await screen.findByRole("button", { name: /تلاش دوباره/ })).toBeInTheDocument();
  });
});
