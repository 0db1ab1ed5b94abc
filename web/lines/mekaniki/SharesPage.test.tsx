import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { SharesPage } from "./SharesPage";
import type { MechanicShare } from "./model";

const SHARES: MechanicShare[] = [
  { technicianId: "t1", name: "علی موسوی", lines: 2, labor: "7000000", share: "2800000", paid: "1000000" },
  { technicianId: "t2", name: "رضا صافکار", lines: 0, labor: "0", share: "0", paid: "5000000" },
];

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <SharesPage />
    </ToastProvider>,
    { tenant },
  );

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

describe("mechanics' shares", () => {
  it("offers a settlement only for a share other than 0, and only with the pay right", async () => {
    stubApi("get", "/mekaniki/shares", SHARES);
    page();
    const ali = (await screen.findByText("علی موسوی")).closest("tr")!;
    expect(within(ali).getByText("۲٬۸۰۰٬۰۰۰")).toHaveClass("font-bold");
    expect(within(ali).getByRole("button", { name: "تسویه علی موسوی" })).toBeInTheDocument();
    const reza = screen.getByText("رضا صافکار").closest("tr")!;
    expect(within(reza).queryByRole("button")).toBeNull();
  });

  it("hides the settlement without the pay right, and shows the empty and failed states", async () => {
    stubApi("get", "/mekaniki/shares", SHARES);
    const { unmount } = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    await screen.findByText("علی موسوی");
    expect(screen.queryByRole("button", { name: /تسویه/ })).toBeNull();
    unmount();
    stubApi("get", "/mekaniki/shares", []);
    const second = page();
    expect(await screen.findByText("سهمی ثبت نشده")).toBeInTheDocument();
    second.unmount();
    stubError("get", "/mekaniki/shares", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
  });

  it("settles half the share, credit allowed, with one key kept across a failure", async () => {
    stubApi("get", "/mekaniki/shares", SHARES);
    stubTreasury();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تسویه علی موسوی" }));
    const dialog = await screen.findByRole("dialog", { name: /پرداخت سهم علی موسوی/ });
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const amount = within(dialog).getAllByLabelText(/مبلغ/)[0];
    await user.clear(amount);
    await user.type(amount, "1400000");
    const failing = stubError("post", "/mekaniki/shares/t1/settle", 500, { message: "سند ثبت نشد" });
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سند ثبت نشد")).toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: /پرداخت سهم علی موسوی/ })).toBeInTheDocument();
    const settled = stubApi("post", "/mekaniki/shares/t1/settle", { lines: 2 });
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سهم ۲ ردیف اجرت تسویه شد")).toBeInTheDocument();
    expect(settled[0].body).toMatchObject({ payments: [{ method: "cash", amount: "1400000", cashBoxId: "box-1" }] });
    expect((settled[0].body as { opId: string }).opId).toBe((failing[0].body as { opId: string }).opId);
  });
});
