import { describe, expect, it } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { apiRequest } from "@/frame/api";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { useDeliveryStep } from "./useDeliveryStep";
import { useQuotedSale } from "./useQuotedSale";

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

interface Quote {
  total: string;
  minimum: string;
}

function QuotePage({ closeOnFailure = false, dropOnClose = false }: { closeOnFailure?: boolean; dropOnClose?: boolean }) {
  const [count, setCount] = useState("2");
  const [customer, setCustomer] = useState("p1");
  const body = { kitId: "k1", count: Number(count), personId: customer };
  const sale = useQuotedSale<Quote>({
    inputs: { count },
    quote: () => apiRequest<Quote>("/jobs/apply", { method: "POST", body: { ...body, mode: "quote" } }),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => ({ path: "/jobs/apply", body, member: "payments", invalidate: [["jobs"]] }),
    title: "فروش کار",
    success: "فاکتور صادر شد",
    closeOnFailure,
    dropOnClose,
  });
  return (
    <>
      <input aria-label="تعداد" value={count} onChange={(e) => setCount(e.target.value)} />
      <button onClick={() => setCustomer("p2")}>مشتری دیگر</button>
      <button disabled={sale.quoting} onClick={() => void sale.ask()}>
        محاسبه
      </button>
      {sale.quote && (
        <>
          <p>جمع {sale.quote.total}</p>
          <button onClick={sale.settle}>فاکتور فروش</button>
        </>
      )}
      {sale.dialog}
    </>
  );
}

describe("useQuotedSale", () => {
  it("drops the quote when a named input changes, keeps it otherwise", async () => {
    const quotes = stubApi("post", "/jobs/apply", { total: "5000", minimum: "1000" });
    const { user } = renderWithProviders(<ToastProvider><QuotePage /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByText("جمع 5000");
    await user.click(screen.getByRole("button", { name: "مشتری دیگر" }));
    expect(screen.getByText("جمع 5000")).toBeInTheDocument();
    await user.type(screen.getByLabelText("تعداد"), "0");
    await waitFor(() => expect(screen.queryByText("جمع 5000")).not.toBeInTheDocument());
    expect(quotes[0].body).toEqual({ kitId: "k1", count: 2, personId: "p1", mode: "quote" });
  });

  it("re-posts with mode sale and keeps the key after a failed settlement that closed", async () => {
    stubTreasury();
    stubApi("post", "/jobs/apply", ({ body }) =>
      (body as { mode: string }).mode === "quote" ? { total: "5000", minimum: "1000" } : undefined,
    );
    const { user } = renderWithProviders(<ToastProvider><QuotePage closeOnFailure /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await user.click(await screen.findByRole("button", { name: "فاکتور فروش" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));

    const failed = stubError("post", "/jobs/apply", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    await waitFor(() => expect(screen.queryByRole("button", { name: /ثبت نهایی/ })).not.toBeInTheDocument());
    expect(screen.getByText("جمع 5000")).toBeInTheDocument();

    const sold = stubApi("post", "/jobs/apply", {});
    await user.click(screen.getByRole("button", { name: "فاکتور فروش" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور صادر شد");
    const first = failed[0].body as Record<string, unknown>;
    expect(first).toMatchObject({ kitId: "k1", count: 2, mode: "sale", payments: [{ method: "cash", amount: "5000" }] });
    expect((sold[0].body as { opId: string }).opId).toBe(first.opId);
    await waitFor(() => expect(screen.queryByText("جمع 5000")).not.toBeInTheDocument());
  });

  it("quotes anew after the settlement closed when the page asks so", async () => {
    stubTreasury();
    const quotes = stubApi("post", "/jobs/apply", { total: "5000", minimum: "1000" });
    const { user } = renderWithProviders(<ToastProvider><QuotePage dropOnClose /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await user.click(await screen.findByRole("button", { name: "فاکتور فروش" }));
    await user.click(await screen.findByRole("button", { name: "انصراف" }));
    await waitFor(() => expect(screen.queryByText("جمع 5000")).not.toBeInTheDocument());
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByText("جمع 5000");
    expect(quotes).toHaveLength(2);
  });
});

function DeliveryPage({ remaining }: { remaining: string }) {
  const step = useDeliveryStep();
  return (
    <>
      <button
        disabled={step.busy}
        onClick={() =>
          step.start({
            write: { path: "/orders/o1/status", body: { to: "delivered" }, member: "payments", invalidate: [["orders"]] },
            remaining,
            title: "تسویه سفارش ۷",
            label: "تحویل",
          })
        }
      >
        تحویل سفارش
      </button>
      {step.dialog}
    </>
  );
}

describe("useDeliveryStep", () => {
  it("posts at once with a key when nothing is left to pay", async () => {
    const posted = stubApi("post", "/orders/o1/status", { invoice: { number: 42 } });
    const { user } = renderWithProviders(<ToastProvider><DeliveryPage remaining="0" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "تحویل سفارش" }));
    await screen.findByText("تحویل شد — فاکتور ۴۲");
    expect(posted[0].body).toEqual({ to: "delivered", opId: expect.any(String) });
  });

  it("settles what is left, credit allowed, and names the target without an invoice", async () => {
    stubTreasury();
    const posted = stubApi("post", "/orders/o1/status", {});
    const { user } = renderWithProviders(<ToastProvider><DeliveryPage remaining="3000" /></ToastProvider>);
    await user.click(screen.getByRole("button", { name: "تحویل سفارش" }));
    await screen.findByText("تسویه سفارش ۷");
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [{ method: "cash", amount: "3000" }] });
  });
});
