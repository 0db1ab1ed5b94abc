import { describe, expect, it } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { StageButton, ToastProvider, type Stage } from "@/frame/ui";
import { apiRequest } from "@/frame/api";
import { renderWithProviders, stubApi } from "@/test";
import { useDeliveryStep } from "./useDeliveryStep";

const STAGES: Stage[] = [
  { value: "received", label: "پذیرش", tone: "blue", next: "cleaning", button: "شروع شست‌وشو" },
  { value: "cleaning", label: "در حال شست‌وشو", tone: "blue", next: "ready", button: "آماده شد" },
  { value: "ready", label: "آماده تحویل", tone: "amber", next: "delivered", button: "تحویل" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
];

function Order({ status, remaining, hand = false }: { status: string; remaining: string; hand?: boolean }) {
  const delivery = useDeliveryStep();
  const [handed, setHanded] = useState<string | null>(null);
  return (
    <>
      <StageButton
        stages={STAGES}
        value={status}
        advance={(to) => apiRequest("/orders/o1/status", { method: "POST", body: { to } })}
        number="12"
        delivery={{
          to: "delivered",
          step: delivery,
          write: { path: "/orders/o1/status", body: { to: "delivered", payments: [] }, member: "payments", invalidate: [["orders"]] },
          remaining,
          title: "تحویل پذیرش ۱۲",
        }}
        onHand={hand ? (next) => (setHanded(next.value), true) : undefined}
      />
      {handed && <p>دیالوگ {handed}</p>}
      {delivery.dialog}
    </>
  );
}

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

describe("StageButton", () => {
  it("advances by the table and names the status reached", async () => {
    const posted = stubApi("post", "/orders/o1/status", {});
    const { user } = renderWithProviders(<ToastProvider><Order status="cleaning" remaining="0" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "آماده شد ۱۲" }));
    await screen.findByText("آماده تحویل");
    expect(posted.map((c) => c.body)).toEqual([{ to: "ready" }]);
  });

  it("delivers at once with a key when nothing remains", async () => {
    const posted = stubApi("post", "/orders/o1/status", { invoice: { number: 88 } });
    const { user } = renderWithProviders(<ToastProvider><Order status="ready" remaining="0" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "تحویل ۱۲" }));
    await screen.findByText("تحویل شد — فاکتور ۸۸");
    expect(posted[0].body).toEqual({ to: "delivered", payments: [], opId: expect.any(String) });
  });

  it("settles what remains before delivering", async () => {
    stubTreasury();
    const posted = stubApi("post", "/orders/o1/status", { invoice: { number: 89 } });
    const { user } = renderWithProviders(<ToastProvider><Order status="ready" remaining="3000" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "تحویل ۱۲" }));
    await screen.findByText("تحویل پذیرش ۱۲");
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۸۹");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "3000" }] });
  });

  it("hands a step to the page's dialog and shows nothing for the last status", async () => {
    const posted = stubApi("post", "/orders/o1/status", {});
    const { user, unmount } = renderWithProviders(<ToastProvider><Order status="received" remaining="0" hand /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "شروع شست‌وشو ۱۲" }));
    expect(screen.getByText("دیالوگ cleaning")).toBeInTheDocument();
    expect(posted).toHaveLength(0);
    unmount();
    renderWithProviders(<ToastProvider><Order status="delivered" remaining="0" /></ToastProvider>);
    expect(screen.queryByRole("button")).not.toBeInTheDocument();
  });
});
