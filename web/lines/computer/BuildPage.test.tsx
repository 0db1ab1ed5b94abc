import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { BuildPage, partLabel, type BuildCheck, type PartGroup } from "./BuildPage";

const GROUPS: PartGroup[] = [
  {
    type: "cpu",
    items: [
      { id: "c1", name: "i5", price: "90000000", socket: "LGA1700", ramType: "", watts: 65, stock: 3 },
      { id: "c2", name: "R5", price: "95000000", socket: "AM5", ramType: "", watts: null, stock: 0 },
    ],
  },
  { type: "board", items: [{ id: "b1", name: "B760", price: "70000000", socket: "LGA1700", ramType: "DDR5", watts: "", stock: 2 }] },
  { type: "ram", items: [{ id: "r1", name: "16G", price: "20000000", socket: "", ramType: "DDR5", watts: 5, stock: 9 }] },
  { type: "gpu", items: [{ id: "g1", name: "4060", price: "150000000", socket: null, ramType: null, watts: 115, stock: 1 }] },
];
const OK: BuildCheck = { watts: 300, minPsu: 450, errors: [], warnings: [] };

function stubPage() {
  stubApi("get", "/computer/parts", GROUPS);
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "امیر حسینی", mobile: null }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <BuildPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

const choose = async (user: ReturnType<typeof renderPage>["user"], label: string, id: string) =>
  user.selectOptions(await screen.findByLabelText(label), id);

describe("the parts", () => {
  it.each([
    [GROUPS[0].items[0], "i5 (LGA1700) 65W"],
    [GROUPS[0].items[1], "R5 (AM5) — ناموجود"],
    [GROUPS[1].items[0], "B760 (LGA1700) [DDR5]"],
    [GROUPS[3].items[0], "4060 115W"],
  ])("labels %j as %j", (item, label) => {
    expect(partLabel(item)).toBe(label);
  });

  it("offers an out-of-stock part disabled and the graphics card as optional", async () => {
    stubPage();
    renderPage();
    expect(await screen.findByRole("option", { name: "R5 (AM5) — ناموجود" })).toBeDisabled();
    expect(screen.getByRole("option", { name: "بدون کارت گرافیک" })).toBeInTheDocument();
  });

  it("shows the parts list failure with a retry", async () => {
    stubError("get", "/computer/parts", 500, { message: "خطای سرور" });
    renderPage();
    expect(await screen.findByRole("button", { name: /تلاش/ })).toBeInTheDocument();
  });
});

describe("the live check", () => {
  it("totals parts and fee, sends the memory count and leaves the gpu out", async () => {
    stubPage();
    const checks = stubApi("post", "/computer/check", OK);
    const { user } = renderPage();
    await screen.findByText("جمع:");
    expect(screen.getByText("۵٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(checks).toHaveLength(0);
    await choose(user, "پردازنده", "c1");
    await choose(user, "رم", "r1");
    await screen.findByText("✓ قطعات سازگارند");
    expect(screen.getByText("مصرف تقریبی ۳۰۰ وات، منبع حداقل ۴۵۰ وات")).toBeInTheDocument();
    expect(checks.at(-1)?.body).toEqual({ parts: [{ itemId: "c1", qty: 1 }, { itemId: "r1", qty: 2 }] });
    // 90,000,000 + 2 × 20,000,000 + 5,000,000
    expect(screen.getByText("۱۳۵٬۰۰۰٬۰۰۰")).toBeInTheDocument();
  });

  it.each([
    ["0", 1],
    ["۳", 3],
  ])("a memory count of %j sends %i", async (typed, qty) => {
    stubPage();
    const checks = stubApi("post", "/computer/check", OK);
    const { user } = renderPage();
    await choose(user, "رم", "r1");
    const count = screen.getByLabelText("تعداد رم");
    await user.clear(count);
    await user.type(count, typed);
    await waitFor(() => expect(checks.at(-1)?.body).toEqual({ parts: [{ itemId: "r1", qty }] }));
  });

  it("refuses letters in the memory count and issues nothing", async () => {
    stubPage();
    const checks = stubApi("post", "/computer/check", OK);
    const { user } = renderPage();
    await choose(user, "رم", "r1");
    const count = screen.getByLabelText("تعداد رم");
    await user.clear(count);
    await screen.findByText("✓ قطعات سازگارند");
    const sent = checks.length;
    await user.type(count, "abc");
    expect(count).toHaveAttribute("aria-invalid", "true");
    expect(screen.queryByText("✓ قطعات سازگارند")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "پیش‌فاکتور" })).toBeDisabled();
    expect(checks).toHaveLength(sent);
  });

  it("an error disables both buttons; a failed check after a change shows a retry and never the old verdict", async () => {
    stubPage();
    const { user } = renderPage();
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /امیر حسینی/ }));
    stubApi("post", "/computer/check", { ...OK, errors: ["سوکت ناسازگار"], warnings: ["منبع ضعیف"] }, { once: true });
    await choose(user, "پردازنده", "c1");
    await screen.findByText("✗ سوکت ناسازگار");
    expect(screen.getByText("⚠ منبع ضعیف")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "پیش‌فاکتور" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "فاکتور فروش" })).toBeDisabled();

    stubError("post", "/computer/check", 500, { message: "سرویس در دسترس نیست" });
    await choose(user, "مادربرد", "b1");
    await screen.findByText("سرویس در دسترس نیست");
    expect(screen.queryByText("✓ قطعات سازگارند")).not.toBeInTheDocument();
    expect(screen.queryByText("✗ سوکت ناسازگار")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "پیش‌فاکتور" })).toBeDisabled();

    const checks = stubApi("post", "/computer/check", OK);
    await user.click(screen.getByRole("button", { name: /تلاش/ }));
    await screen.findByText("✓ قطعات سازگارند");
    expect(checks[0].body).toEqual({ parts: [{ itemId: "c1", qty: 1 }, { itemId: "b1", qty: 1 }] });
    expect(screen.getByRole("button", { name: "پیش‌فاکتور" })).toBeEnabled();
  });
});

describe("issuing", () => {
  async function readyPage() {
    stubPage();
    stubApi("post", "/computer/check", OK);
    const view = renderPage();
    await choose(view.user, "پردازنده", "c1");
    await view.user.click(screen.getByLabelText("مشتری"));
    await view.user.click(await screen.findByRole("option", { name: /امیر حسینی/ }));
    await screen.findByText("✓ قطعات سازگارند");
    return view;
  }

  it("issues a quote with the fee, without payments", async () => {
    const { user } = await readyPage();
    const builds = stubApi("post", "/computer/build", { type: "quote", number: "Q-12" });
    const fee = screen.getByLabelText("اجرت اسمبل");
    await user.clear(fee);
    await user.click(screen.getByRole("button", { name: "پیش‌فاکتور" }));
    await screen.findByText("پیش‌فاکتور Q-12 صادر شد");
    expect(builds[0].body).toEqual({ personId: "p1", parts: [{ itemId: "c1", qty: 1 }], assemblyFee: "0", mode: "quote" });
    expect(screen.getByLabelText("پردازنده")).toHaveValue("c1");
  });

  it("a refused sale closes the settlement and a second try keeps its key", async () => {
    const { user } = await readyPage();
    stubError("post", "/computer/build", 409, { message: "موجودی کافی نیست" }, );
    await user.click(screen.getByRole("button", { name: "فاکتور فروش" }));
    await screen.findByText("فروش سیستم اسمبل‌شده");
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("موجودی کافی نیست");
    await waitFor(() => expect(screen.queryByText("فروش سیستم اسمبل‌شده")).not.toBeInTheDocument());

    const builds = stubApi("post", "/computer/build", { type: "sale", number: "1042" });
    await user.click(screen.getByRole("button", { name: "فاکتور فروش" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور 1042 صادر شد");
    expect(builds[0].body).toMatchObject({ personId: "p1", mode: "sale", assemblyFee: "5000000", payments: [{ amount: "95000000" }] });
  });
});
