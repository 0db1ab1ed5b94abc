import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor } from "@testing-library/react";
import { ApiError } from "@/frame/api";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { useManagerApproval, type ApprovalRetry } from "./useManagerApproval";

function Harness({ error, retry, onTaken }: { error: unknown; retry: ApprovalRetry; onTaken?: (taken: boolean) => void }) {
  const approval = useManagerApproval();
  return (
    <>
      <button
        onClick={() => {
          const taken = approval.onError(error, retry);
          onTaken?.(taken);
        }}
      >
        ثبت فروش
      </button>
      {approval.dialog}
    </>
  );
}

const discountRefusal = () =>
  new ApiError(403, "DISCOUNT_LIMIT", "سقف تخفیف", { code: "DISCOUNT_LIMIT", discountBp: 1500, subtotal: "2000000" });
const creditRefusal = () =>
  new ApiError(403, "CREDIT_LIMIT", "سقف اعتبار", { code: "CREDIT_LIMIT", personId: "p-7", amount: "12500000" });

function setVisibility(state: "visible" | "hidden") {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
  act(() => {
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

async function openAndFile(error: unknown, retry: ApprovalRetry, note = "", untilWaiting = true) {
  const view = renderWithProviders(
    <ToastProvider>
      <Harness error={error} retry={retry} />
    </ToastProvider>,
  );
  await view.user.click(screen.getByRole("button", { name: "ثبت فروش" }));
  if (note) await view.user.type(screen.getByLabelText("توضیح برای مدیر (اختیاری)"), note);
  await view.user.click(screen.getByRole("button", { name: "ارسال درخواست به مدیر" }));
  if (untilWaiting) await screen.findByText("در انتظار تأیید مدیر (از اپ مدیر)…");
  return view;
}

describe("useManagerApproval", () => {
  it.each<[string, unknown]>([
    ["another code", new ApiError(400, "VALIDATION", "نامعتبر", null)],
    ["an ApiError without a code", new ApiError(500, undefined, "خطای 500", null)],
    ["a network failure", new ApiError(0, "NETWORK", "ارتباط با سرور برقرار نشد.", null)],
    ["a plain error", new Error("x")],
  ])("leaves %s to the caller", async (_name, error) => {
    const onTaken = vi.fn();
    const { user } = renderWithProviders(<Harness error={error} retry={vi.fn()} onTaken={onTaken} />);
    await user.click(screen.getByRole("button", { name: "ثبت فروش" }));
    expect(onTaken).toHaveBeenCalledWith(false);
    expect(screen.queryByText("نیاز به تأیید مدیر")).toBeNull();
  });

  it.each<[string, ApiError, string]>([
    ["discount", discountRefusal(), "تخفیف ۱۵٫۰٪ بیش از سقف مجاز شماست."],
    [
      "discount of 12.5 %",
      new ApiError(403, "DISCOUNT_LIMIT", "x", { discountBp: 1250 }),
      "تخفیف ۱۲٫۵٪ بیش از سقف مجاز شماست.",
    ],
    ["discount without a rate", new ApiError(403, "DISCOUNT_LIMIT", "x", null), "تخفیف ۰٫۰٪ بیش از سقف مجاز شماست."],
    ["credit", creditRefusal(), "فروش نسیه ۱۲٬۵۰۰٬۰۰۰ ریال از سقف اعتبار این مشتری بیشتر است."],
    ["credit without an amount", new ApiError(403, "CREDIT_LIMIT", "x", {}), "فروش نسیه ۰ ریال از سقف اعتبار این مشتری بیشتر است."],
  ])("explains a %s refusal", async (_name, error, text) => {
    const onTaken = vi.fn();
    const { user } = renderWithProviders(<Harness error={error} retry={vi.fn()} onTaken={onTaken} />);
    await user.click(screen.getByRole("button", { name: "ثبت فروش" }));
    expect(onTaken).toHaveBeenCalledWith(true);
    expect(screen.getByText("نیاز به تأیید مدیر")).toBeInTheDocument();
    expect(screen.getByText(text)).toBeInTheDocument();
  });

  it.each<[string, ApiError, object]>([
    ["discount", discountRefusal(), { kind: "discount", discountBp: 1500, subtotal: "2000000", note: "مشتری ثابت" }],
    ["credit", creditRefusal(), { kind: "credit", personId: "p-7", amount: "12500000", note: "مشتری ثابت" }],
  ])("files a %s request with the note", async (_name, error, body) => {
    const posts = stubApi("post", "/approvals", { id: "ap-1" });
    stubApi("get", "/approvals/:id", { status: "pending" });
    await openAndFile(error, vi.fn(), "مشتری ثابت");
    expect(posts.map((c) => c.body)).toEqual([body]);
    expect(screen.queryByRole("button", { name: "ارسال درخواست به مدیر" })).toBeNull();
  });

  it("keeps the dialog for another try when filing fails", async () => {
    stubError("post", "/approvals", 500, { message: "سرور در دسترس نیست" });
    const { user } = renderWithProviders(
      <ToastProvider>
        <Harness error={discountRefusal()} retry={vi.fn()} />
      </ToastProvider>,
    );
    await user.click(screen.getByRole("button", { name: "ثبت فروش" }));
    await user.click(screen.getByRole("button", { name: "ارسال درخواست به مدیر" }));
    expect(await screen.findByText("سرور در دسترس نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ارسال درخواست به مدیر" })).toBeEnabled();

    const posts = stubApi("post", "/approvals", { id: "ap-2" });
    stubApi("get", "/approvals/:id", { status: "pending" });
    await user.click(screen.getByRole("button", { name: "ارسال درخواست به مدیر" }));
    await screen.findByText("در انتظار تأیید مدیر (از اپ مدیر)…");
    expect(posts).toHaveLength(1);
  });

  describe("waiting", () => {
    beforeEach(() => {
      vi.useFakeTimers({ shouldAdvanceTime: true });
    });
    afterEach(() => {
      vi.useRealTimers();
      delete (document as { visibilityState?: string }).visibilityState;
    });

    it("asks every 3 seconds only while the page is visible and retries exactly once on approval", async () => {
      stubApi("post", "/approvals", { id: "ap-9" });
      let answer = "pending";
      const polls = stubApi("get", "/approvals/:id", () => ({ status: answer }));
      const retry = vi.fn();
      await openAndFile(discountRefusal(), retry);
      await waitFor(() => expect(polls).toHaveLength(1));
      expect(polls[0].url.pathname).toBe("/api/v1/approvals/ap-9");

      await act(() => vi.advanceTimersByTimeAsync(3000));
      expect(polls).toHaveLength(2);

      setVisibility("hidden");
      await act(() => vi.advanceTimersByTimeAsync(9000));
      expect(polls).toHaveLength(2);

      answer = "approved";
      setVisibility("visible");
      expect(await screen.findByText("مدیر تأیید کرد؛ فروش ثبت می‌شود")).toBeInTheDocument();
      expect(polls).toHaveLength(3);
      expect(screen.queryByText("نیاز به تأیید مدیر")).toBeNull();
      await act(() => vi.advanceTimersByTimeAsync(9000));
      expect(retry).toHaveBeenCalledTimes(1);
      expect(retry).toHaveBeenCalledWith("ap-9");
      // The flow is closed: asking has stopped.
      const asked = polls.length;
      await act(() => vi.advanceTimersByTimeAsync(9000));
      expect(polls).toHaveLength(asked);
    });

    it("stops asking when cancelled; a later approval has no effect", async () => {
      stubApi("post", "/approvals", { id: "ap-3" });
      let answer = "pending";
      const polls = stubApi("get", "/approvals/:id", () => ({ status: answer }));
      const retry = vi.fn();
      const { user } = await openAndFile(creditRefusal(), retry);
      await waitFor(() => expect(polls).toHaveLength(1));
      await user.click(screen.getByRole("button", { name: "انصراف" }));
      expect(screen.queryByText("نیاز به تأیید مدیر")).toBeNull();
      answer = "approved";
      await act(() => vi.advanceTimersByTimeAsync(9000));
      expect(polls).toHaveLength(1);
      expect(retry).not.toHaveBeenCalled();
    });

    it.each<[string, object, string]>([
      ["a rejection with a note", { status: "rejected", decisionNote: "سقف رعایت شود" }, "مدیر رد کرد: سقف رعایت شود"],
      ["a rejection without a note", { status: "rejected" }, "مدیر رد کرد"],
      ["an expiry", { status: "expired" }, "مهلت درخواست تمام شد"],
    ])("closes on %s without retrying", async (_name, status, notice) => {
      stubApi("post", "/approvals", { id: "ap-4" });
      stubApi("get", "/approvals/:id", status);
      const retry = vi.fn();
      await openAndFile(discountRefusal(), retry, "", false);
      expect(await screen.findByText(notice)).toBeInTheDocument();
      expect(screen.queryByText("نیاز به تأیید مدیر")).toBeNull();
      expect(retry).not.toHaveBeenCalled();
    });

    it("keeps waiting when asking fails", async () => {
      stubApi("post", "/approvals", { id: "ap-5" });
      let fail = true;
      const polls = stubApi("get", "/approvals/:id", () =>
        fail ? new Response(null, { status: 502 }) : { status: "approved" },
      );
      const retry = vi.fn();
      await openAndFile(discountRefusal(), retry);
      await waitFor(() => expect(polls).toHaveLength(1));
      expect(screen.getByText("در انتظار تأیید مدیر (از اپ مدیر)…")).toBeInTheDocument();
      fail = false;
      await act(() => vi.advanceTimersByTimeAsync(3000));
      await waitFor(() => expect(retry).toHaveBeenCalledWith("ap-5"));
    });
  });
});
