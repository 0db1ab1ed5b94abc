import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { DeskPage } from "./DeskPage";
import type { CounterDay } from "./queries";

const DAY: CounterDay = {
  summary: { fees: "300000", collected: "5000000", remitted: "0", outstanding: "5000000" },
  tickets: [
    {
      id: "t1",
      number: 41,
      at: "2026-12-16T06:30:00Z",
      customer: "رضا کریمی",
      service: "تعویض پلاک",
      fee: "300000",
      passThrough: "5000000",
      payee: "راهور",
      remitted: false,
      tracking: "TR-9921",
    },
  ],
  payees: [{ id: "g1", name: "راهور", count: 1, due: "5000000" }],
};

const ITEMS = [
  { id: "s1", name: "تعویض پلاک", salePrice: "300000" },
  { id: "s2", name: "گواهی عدم خلافی", salePrice: "0" },
];

function stubPage() {
  stubApi("get", "/pishkhan/day", DAY);
  stubApi("get", "/items", { items: ITEMS, total: 2 });
  stubApi("get", "/persons", { items: [{ id: "g1", displayName: "راهور" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <DeskPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

type User = ReturnType<typeof renderPage>["user"];

async function fill(user: User, { name = "مینا راد", service = "تعویض پلاک", pass = "" } = {}) {
  await user.type(await screen.findByLabelText("نام مشتری"), name);
  await user.click(screen.getByLabelText("خدمت"));
  await user.click(await screen.findByRole("option", { name: new RegExp(service) }));
  if (pass) {
    await user.type(screen.getByLabelText("وجه امانی (اختیاری)"), pass);
    await user.click(screen.getByLabelText("دستگاه دریافت‌کننده"));
    await user.click(await screen.findByRole("option", { name: /راهور/ }));
  }
}

async function confirmSettlement(user: User, title: string) {
  expect(await screen.findByText(title)).toBeInTheDocument();
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("recording a service", () => {
  it("posts at once with an empty fee list when the price is 0 and nothing is held", async () => {
    stubPage();
    const posts = stubApi("post", "/pishkhan/tickets", { number: 42 });
    const { user } = renderPage();
    await fill(user, { service: "گواهی عدم خلافی" });
    await user.click(screen.getByRole("button", { name: "دریافت و ثبت" }));
    await screen.findByText("خدمت ۴۲ ثبت شد");
    expect(posts[0].body).toMatchObject({ customerName: "مینا راد", itemId: "s2", fee: "0", passThrough: "0", payeeId: null, payments: [] });
    expect(posts[0].body).not.toHaveProperty("passPayments");
    expect(screen.getByLabelText("نام مشتری")).toHaveValue("");
  });

  it("settles the fee, then the pass-through, and posts both lists once", async () => {
    stubPage();
    const posts = stubApi("post", "/pishkhan/tickets", { number: 43 });
    const { user } = renderPage();
    await fill(user, { pass: "5000000" });
    await user.click(screen.getByRole("button", { name: "دریافت و ثبت" }));
    await confirmSettlement(user, "کارمزد تعویض پلاک");
    expect(posts).toHaveLength(0);
    await confirmSettlement(user, "وجه امانی برای راهور");
    await screen.findByText("خدمت ۴۳ ثبت شد");
    expect(posts).toHaveLength(1);
    expect(posts[0].body).toMatchObject({
      fee: "300000",
      passThrough: "5000000",
      payeeId: "g1",
      payments: [{ amount: "300000" }],
      passPayments: [{ amount: "5000000" }],
    });
  });

  it("goes straight to the pass-through with no fee, and a cancelled second dialog sends nothing", async () => {
    stubPage();
    const posts = stubApi("post", "/pishkhan/tickets", { number: 44 });
    const { user } = renderPage();
    await fill(user, { service: "گواهی عدم خلافی", pass: "1000000" });
    await user.click(screen.getByRole("button", { name: "دریافت و ثبت" }));
    expect(await screen.findByText("وجه امانی برای راهور")).toBeInTheDocument();
    expect(screen.queryByText("کارمزد گواهی عدم خلافی")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    expect(posts).toHaveLength(0);
    expect(screen.getByLabelText("نام مشتری")).toHaveValue("مینا راد");
  });

  it("sends the same key when the service is sent again after a failure", async () => {
    stubPage();
    const posts = stubApi("post", "/pishkhan/tickets", () => (posts.length === 1 ? new Response(null, { status: 502 }) : { number: 45 }));
    const { user } = renderPage();
    await fill(user);
    for (let i = 0; i < 2; i++) {
      await user.click(screen.getByRole("button", { name: "دریافت و ثبت" }));
      await confirmSettlement(user, "کارمزد تعویض پلاک");
      if (i === 0) await waitFor(() => expect(screen.queryByText("کارمزد تعویض پلاک")).not.toBeInTheDocument());
    }
    await screen.findByText("خدمت ۴۵ ثبت شد");
    const [first, second] = posts.map((p) => (p.body as { opId: string }).opId);
    expect(second).toBe(first);
  });

  it.each([
    ["a one-letter name", { name: "م" }],
    ["pass-through money without an agency", {}],
  ])("keeps the button disabled with %s", async (_, opts) => {
    stubPage();
    const { user } = renderPage();
    await fill(user, opts);
    if (!("name" in opts)) await user.type(screen.getByLabelText("وجه امانی (اختیاری)"), "1000");
    expect(screen.getByRole("button", { name: "دریافت و ثبت" })).toBeDisabled();
  });

  it("shows the new item's price after the service changes", async () => {
    stubPage();
    const { user } = renderPage();
    await fill(user);
    const fee = screen.getByLabelText("کارمزد");
    expect(fee).toHaveValue("300٬000");
    await user.clear(fee);
    await user.type(fee, "450000");
    await user.click(screen.getByLabelText("خدمت"));
    await user.click(await screen.findByRole("option", { name: /گواهی عدم خلافی/ }));
    expect(fee).toHaveValue("0");
  });
});

describe("the day's book and remittances", () => {
  it("shows held funds, and remits with the right to pay", async () => {
    stubPage();
    const remits = stubApi("post", "/pishkhan/payees/g1/remit", undefined);
    const { user } = renderPage();
    expect(await screen.findByText("در دست")).toBeInTheDocument();
    expect(screen.getByText("TR-9921")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "تسویه راهور" }));
    await confirmSettlement(user, "تسویه با راهور");
    await screen.findByText("وجوه امانی تسویه شد");
    expect(remits[0].body).toMatchObject({ payments: [{ amount: "5000000" }] });
  });

  it("offers no remittance to a user who only receives", async () => {
    stubPage();
    renderPage(["sales.invoice.create", "treasury.receive"]);
    await screen.findByText("در دست");
    expect(screen.queryByRole("button", { name: "تسویه راهور" })).not.toBeInTheDocument();
  });
});
