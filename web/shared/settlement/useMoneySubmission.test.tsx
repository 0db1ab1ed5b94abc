import { describe, expect, it, vi } from "vitest";
import { useState } from "react";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { useManagerApproval } from "@/shared/approval";
import { renderWithProviders, stubApi, stubError, stubNetworkError, type StubCall } from "@/test";
import { SettlementDialog } from "./SettlementDialog";
import { serializePayments, type PaymentLine } from "./payments";
import { newOpId, requestFingerprint, type KeyedRequest } from "./useMoneySubmission";
import { useSettlementSubmit } from "./useSettlementSubmit";

const V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

type Recover = (error: unknown, sent: KeyedRequest) => boolean;

/** A page that takes money the way every money page does; "خالی کردن" starts over. */
function SalePage({ total, recover }: { total: bigint; recover?: Recover }) {
  const [open, setOpen] = useState(false);
  const approval = useManagerApproval();
  const sale = useSettlementSubmit({
    approval,
    request: (lines: PaymentLine[]) => ({ path: "/sales", body: { total: total.toString(), payments: serializePayments(lines) } }),
    success: "فروش ثبت شد",
    onDone: () => setOpen(false),
    recover,
  });

  return (
    <>
      <button onClick={() => setOpen(true)}>پرداخت</button>
      <button onClick={() => sale.reset()}>خالی کردن</button>
      <SettlementDialog
        open={open}
        total={total}
        allowCredit={false}
        busy={sale.busy}
        onClose={() => setOpen(false)}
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

function renderSale(total = 500_000n, recover?: Recover) {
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

type User = ReturnType<typeof renderSale>["user"];

async function settle(user: User) {
  await user.click(screen.getByRole("button", { name: "پرداخت" }));
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
}

describe("one money action, one key, bound to its request", () => {
  it.each<[string, () => StubCall[], (user: User, rerender: (total: bigint) => void) => Promise<void>, boolean]>([
    ["keeps the key: the same request after a lost answer", () => stubNetworkError("post", "/sales"), async () => undefined, true],
    ["keeps the key: the same request after a 500", () => stubError("post", "/sales", 500, { message: "خطای سرور" }), async () => undefined, true],
    [
      "keeps the key: the same request after the settlement was cancelled and opened again",
      () => stubError("post", "/sales", 500, { message: "خطای سرور" }),
      async (user) => {
        await user.click(screen.getByRole("button", { name: "انصراف" }));
        await user.click(screen.getByRole("button", { name: "پرداخت" }));
      },
      true,
    ],
    [
      "a new key: an edited request (another total)",
      () => stubError("post", "/sales", 500, { message: "خطای سرور" }),
      async (_user, rerender) => rerender(600_000n),
      false,
    ],
    [
      "a new key: other payments for the same total",
      () => stubError("post", "/sales", 500, { message: "خطای سرور" }),
      async (user) => {
        await user.clear(screen.getByLabelText("مبلغ"));
        await user.type(screen.getByLabelText("مبلغ"), "600000");
      },
      false,
    ],
    [
      "a new key: the same request after the page started over",
      () => stubNetworkError("post", "/sales"),
      async (user) => {
        await user.click(screen.getByRole("button", { name: "انصراف" }));
        await user.click(screen.getByRole("button", { name: "خالی کردن" }));
        await user.click(screen.getByRole("button", { name: "پرداخت" }));
      },
      false,
    ],
  ])("%s", async (_, fail, between, same) => {
    const { user, rerender } = renderSale();
    const failed = fail();
    await settle(user);
    await waitFor(() => expect(failed).toHaveLength(1));
    await waitFor(() => expect(screen.getByRole("button", { name: /ثبت نهایی/ })).toBeEnabled());
    expect(opIdOf(failed[0])).toMatch(V4);

    await between(user, rerender);
    const accepted = stubApi("post", "/sales", { id: "inv-1" });
    await waitFor(() => expect(screen.getByRole("button", { name: /ثبت نهایی/ })).toBeEnabled());
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فروش ثبت شد")).toBeInTheDocument();
    expect(accepted).toHaveLength(1);
    expect(opIdOf(accepted[0]) === opIdOf(failed[0])).toBe(same);
    // A key never goes out with two bodies.
    if (same) expect(accepted[0].body).toEqual(failed[0].body);
  });

  it("an accepted request drops its key: the same request again is a new submission", async () => {
    const { user } = renderSale();
    const accepted = stubApi("post", "/sales", { id: "inv-1" });
    await settle(user);
    expect(await screen.findByText("فروش ثبت شد")).toBeInTheDocument();
    await settle(user);
    await waitFor(() => expect(accepted).toHaveLength(2));
    expect(accepted[1].body).toEqual({ ...(accepted[0].body as object), opId: opIdOf(accepted[1]) });
    expect(opIdOf(accepted[1])).not.toBe(opIdOf(accepted[0]));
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
    expect(accepted[0].body).toEqual({ ...(refused[0].body as object), approvalId: "ap-1" });
    expect((refused[0].body as { approvalId?: string }).approvalId).toBeUndefined();
  });

  it("a request's identity ignores member order and its own key, and reads amounts as text", () => {
    const a = requestFingerprint({ path: "/x", body: { a: 1n, b: { c: "2", d: [1] } } });
    expect(requestFingerprint({ path: "/x", body: { b: { d: [1], c: "2" }, a: "1", opId: "k", approvalId: "p" } })).toBe(a);
    expect(requestFingerprint({ path: "/y", body: { a: 1n, b: { c: "2", d: [1] } } })).not.toBe(a);
    expect(requestFingerprint({ path: "/x", body: { a: 1n, b: { c: "2", d: [2] } } })).not.toBe(a);
  });

  it("a request's subject is part of its identity but not of what is sent", () => {
    const request = { path: "/x", body: { a: "1" } };
    const of = requestFingerprint({ ...request, subject: 600n });
    expect(of).not.toBe(requestFingerprint(request));
    expect(requestFingerprint({ ...request, subject: "600" })).toBe(of);
    expect(requestFingerprint({ ...request, subject: 400n })).not.toBe(of);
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
  ])("a failed attempt the page %s is handed the request as sent, with an error notice only when left", async (_, takes, notice) => {
    const taken: KeyedRequest[] = [];
    const { user } = renderSale(500_000n, (_error, sent) => {
      taken.push(sent);
      return takes;
    });
    const lost = stubNetworkError("post", "/sales");
    await settle(user);
    await waitFor(() => expect(taken).toHaveLength(1));
    expect(taken[0]).toEqual({ path: "/sales", method: "POST", body: lost[0].body });
    expect(taken[0].body.opId).toMatch(V4);
    await waitFor(() => expect(screen.getByRole("button", { name: /ثبت نهایی/ })).toBeEnabled());
    expect(screen.queryByText(/ارتباط با سرور برقرار نشد/) !== null).toBe(notice);
  });
});

/** A finalize that first saves its document: the request comes from a step of its own. */
function SavedFirstPage({ steps }: { steps: string[] }) {
  const approval = useManagerApproval();
  const [draft, setDraft] = useState("pen");
  const finalize = useSettlementSubmit({
    approval,
    request: async () => {
      steps.push(draft);
      const saved = await Promise.resolve({ id: "doc-1" });
      return { path: `/docs/${saved.id}/finalize`, body: { payments: [] }, subject: draft };
    },
    success: "ثبت شد",
  });
  return (
    <>
      <button disabled={finalize.busy} onClick={() => void finalize.submit()}>
        ثبت نهایی
      </button>
      <button onClick={() => setDraft("book")}>ویرایش</button>
      {approval.dialog}
    </>
  );
}

describe("a request made by a step of its own", () => {
  const renderSavedFirst = () => {
    const steps: string[] = [];
    const view = renderWithProviders(
      <ToastProvider>
        <SavedFirstPage steps={steps} />
      </ToastProvider>,
    );
    return { ...view, steps };
  };

  it.each([
    ["the same request again keeps the key", false, true],
    ["the same body for another subject gets a new key", true, false],
  ])("runs the step on every press; %s", async (_, edit, same) => {
    const { user, steps } = renderSavedFirst();
    const failed = stubError("post", "/docs/:id/finalize", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: "ثبت نهایی" }));
    expect(await screen.findByText(/خطای سرور/)).toBeInTheDocument();
    if (edit) await user.click(screen.getByRole("button", { name: "ویرایش" }));
    const accepted = stubApi("post", "/docs/:id/finalize", {});
    await waitFor(() => expect(screen.getByRole("button", { name: "ثبت نهایی" })).toBeEnabled());
    await user.click(screen.getByRole("button", { name: "ثبت نهایی" }));
    expect(await screen.findByText("ثبت شد")).toBeInTheDocument();
    expect(steps).toEqual(edit ? ["pen", "book"] : ["pen", "pen"]);
    expect(accepted[0].body).toEqual({ payments: [], opId: expect.stringMatching(V4) });
    expect(opIdOf(accepted[0]) === opIdOf(failed[0])).toBe(same);
  });

  it("the resend after a manager's approval sends the request the step made, without running it again", async () => {
    const { user, steps } = renderSavedFirst();
    const refused = stubError("post", "/docs/:id/finalize", 403, { code: "DISCOUNT_LIMIT", message: "سقف تخفیف", discountBp: 2000, subtotal: "600000" });
    stubApi("post", "/approvals", { id: "ap-1" });
    stubApi("get", "/approvals/:id", { status: "approved" });
    await user.click(screen.getByRole("button", { name: "ثبت نهایی" }));
    await user.click(await screen.findByRole("button", { name: "ارسال درخواست به مدیر" }));
    const accepted = stubApi("post", "/docs/:id/finalize", {});
    expect(await screen.findByText("ثبت شد")).toBeInTheDocument();
    expect(steps).toEqual(["pen"]);
    expect(accepted[0].body).toEqual({ ...(refused[0].body as object), approvalId: "ap-1" });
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
