import { describe, expect, it, vi } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { apiRequest } from "@/frame/api";
import { ToastProvider } from "@/frame/ui";
import { useManagerApproval } from "@/devices-pos/approval";
import { renderWithProviders, stubApi, stubError, stubNetworkError, type StubCall } from "@/test";
import { SettlementDialog } from "./SettlementDialog";
import { serializePayments, type PaymentLine } from "./payments";
import { newOpId } from "./useMoneySubmission";
import { useSettlementSubmit, type SubmitAttempt } from "./useSettlementSubmit";

const V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

/** A page that takes money the way every money page does. */
function SalePage({ total, recover }: { total: bigint; recover?: (error: unknown, attempt: SubmitAttempt) => boolean }) {
  const [open, setOpen] = useState(false);
  const approval = useManagerApproval();
  const sale = useSettlementSubmit({
    scope: total,
    approval,
    send: ({ opId, approvalId }, lines: PaymentLine[]) =>
      apiRequest("/sales", { method: "POST", body: { total, payments: serializePayments(lines), opId, approvalId } }),
    success: "فروش ثبت شد",
    onDone: () => setOpen(false),
    recover,
  });

  return (
    <>
      <button
        onClick={() => {
          sale.begin();
          setOpen(true);
        }}
      >
        پرداخت
      </button>
      <SettlementDialog
        open={open}
        total={total}
        allowCredit={false}
        busy={sale.busy}
        onClose={() => {
          sale.reset();
          setOpen(false);
        }}
        onConfirm={(lines) => {
          // A second confirm before the page draws again: the attempt running takes it.
          void sale.submit(lines);
          void sale.submit(lines);
        }}
      />
      {approval.dialog}
    </>
  );
}

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

function renderSale(total = 500_000n, recover?: (error: unknown, attempt: SubmitAttempt) => boolean) {
  stubTreasury();
  const view = renderWithProviders(
    <ToastProvider>
      <SalePage total={total} recover={recover} />
    </ToastProvider>,
  );
  const rerender = (next: bigint) =>
    view.rerender(
      <ToastProvider>
        <SalePage total={next} />
      </ToastProvider>,
    );
  return { ...view, rerender };
}

const opIdOf = (call: StubCall) => (call.body as { opId: string }).opId;

async function settle(user: ReturnType<typeof renderSale>["user"]) {
  await user.click(screen.getByRole("button", { name: "پرداخت" }));
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("one money action, one key", () => {
  it("a retry after a lost answer carries the same opId; the next sale gets a new one", async () => {
    const { user } = renderSale();
    const lost = stubNetworkError("post", "/sales");
    await settle(user);
    expect(await screen.findByText(/ارتباط با سرور برقرار نشد/)).toBeInTheDocument();
    expect(lost).toHaveLength(1);
    expect(opIdOf(lost[0])).toMatch(V4);

    const accepted = stubApi("post", "/sales", { id: "inv-1" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فروش ثبت شد")).toBeInTheDocument();
    expect(opIdOf(accepted[0])).toBe(opIdOf(lost[0]));

    await settle(user);
    await waitFor(() => expect(accepted).toHaveLength(2));
    expect(opIdOf(accepted[1])).toMatch(V4);
    expect(opIdOf(accepted[1])).not.toBe(opIdOf(lost[0]));
  });

  it("the resend after a manager's approval carries the same opId and the approval's id", async () => {
    const { user } = renderSale();
    const refused = stubError("post", "/sales", 403, { code: "DISCOUNT_LIMIT", message: "سقف تخفیف", discountBp: 2000, subtotal: "600000" });
    stubApi("post", "/approvals", { id: "ap-1" });
    stubApi("get", "/approvals/:id", { status: "approved" });
    await settle(user);
    await user.click(await screen.findByRole("button", { name: "ارسال درخواست به مدیر" }));

    const accepted = stubApi("post", "/sales", { id: "inv-2" });
    expect(await screen.findByText("فروش ثبت شد")).toBeInTheDocument();
    expect(refused).toHaveLength(1);
    expect(accepted).toHaveLength(1);
    expect(accepted[0].body).toMatchObject({ opId: opIdOf(refused[0]), approvalId: "ap-1" });
    expect((refused[0].body as { approvalId?: string }).approvalId).toBeUndefined();
  });

  it("abandoning the settlement or changing the total starts a new submission", async () => {
    const { user, rerender } = renderSale();
    const failed = stubError("post", "/sales", 500, { message: "خطای سرور" });
    await settle(user);
    await screen.findByText("خطای سرور");
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    await settle(user);
    await waitFor(() => expect(failed).toHaveLength(2));
    expect(opIdOf(failed[1])).not.toBe(opIdOf(failed[0]));

    // The settlement stays open after the failure; the total then changes.
    rerender(600_000n);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await waitFor(() => expect(failed).toHaveLength(3));
    expect(opIdOf(failed[2])).not.toBe(opIdOf(failed[1]));
    expect(failed[2].body).toMatchObject({ total: "600000" });
  });
});

describe("the settlement submission", () => {
  it("sends a confirm pressed twice once, and the success closes the settlement", async () => {
    const { user } = renderSale();
    const accepted = stubApi("post", "/sales", { id: "inv-1" });
    await settle(user);
    expect(await screen.findByText("فروش ثبت شد")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole("button", { name: /ثبت نهایی/ })).not.toBeInTheDocument());
    expect(accepted).toHaveLength(1);
  });

  it.each([
    ["takes over", true, false],
    ["leaves", false, true],
  ])("a failed attempt the page %s is handed its key, with an error notice only when left", async (_, takes, notice) => {
    const taken: SubmitAttempt[] = [];
    const { user } = renderSale(500_000n, (_error, attempt) => {
      taken.push(attempt);
      return takes;
    });
    const lost = stubNetworkError("post", "/sales");
    await settle(user);
    await waitFor(() => expect(taken).toHaveLength(1));
    expect(taken[0]).toEqual({ opId: opIdOf(lost[0]) });
    await waitFor(() => expect(screen.getByRole("button", { name: /ثبت نهایی/ })).toBeEnabled());
    expect(screen.queryByText(/ارتباط با سرور برقرار نشد/) !== null).toBe(notice);
  });
});

describe("newOpId", () => {
  it("makes distinct version-4 UUIDs, also where randomUUID is missing", () => {
    const a = newOpId();
    expect(a).toMatch(V4);
    expect(newOpId()).not.toBe(a);
    const real = globalThis.crypto;
    vi.stubGlobal("crypto", { getRandomValues: real.getRandomValues.bind(real) });
    try {
      expect(newOpId()).toMatch(V4);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
