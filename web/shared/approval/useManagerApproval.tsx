"use client";

import { useCallback, useEffect, useRef, useState, useSyncExternalStore, type ReactNode } from "react";
import { useQuery } from "@tanstack/react-query";
import { ApiError, errorText, type ApiErrorBody } from "@/frame/api";
import { Button, Dialog, Field, Input, Spinner, useToast } from "@/frame/ui";
import { formatMoney, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { approvalKeys, approvalStatusQuery, requestApproval, type ApprovalKind, type ApprovalRequest } from "./queries";

/** Repeats the refused operation carrying the approved request's id. */
export type ApprovalRetry = (approvalId: string) => unknown;

export interface ManagerApproval {
  /** Takes a DISCOUNT_LIMIT or CREDIT_LIMIT refusal into the flow (true); any other error is left to the caller (false). */
  onError: (error: unknown, retry: ApprovalRetry) => boolean;
  /** The flow's dialog; nothing while no request is pending. */
  dialog: ReactNode;
}

interface Pending {
  kind: ApprovalKind;
  body: ApiErrorBody;
  retry: ApprovalRetry;
}

/** How often the request's state is asked while the page is visible. */
export const APPROVAL_POLL_MS = 3000;

export const approvalQueryKey = approvalKeys.one;

const KIND_OF_CODE: Readonly<Record<string, ApprovalKind>> = { DISCOUNT_LIMIT: "discount", CREDIT_LIMIT: "credit" };

function subscribeVisibility(onChange: () => void): () => void {
  document.addEventListener("visibilitychange", onChange);
  return () => document.removeEventListener("visibilitychange", onChange);
}

/** Whether the page is shown (document.visibilityState is not "hidden"). */
export function usePageVisible(): boolean {
  return useSyncExternalStore(
    subscribeVisibility,
    () => document.visibilityState !== "hidden",
    () => true,
  );
}

/** The rate of basis points as a percentage with one decimal, Persian digits, "٫" as the point (1250 → ۱۲٫۵). */
export function discountPercentText(bp: unknown): string {
  const n = Number(bp ?? 0);
  const tenths = Math.round((Number.isFinite(n) ? n : 0) / 10);
  const abs = Math.abs(tenths);
  return toPersianDecimal(`${tenths < 0 ? "-" : ""}${Math.floor(abs / 10)}.${abs % 10}`);
}

function moneyText(amount: unknown): string {
  const raw = amount === undefined || amount === null || amount === "" ? "0" : String(amount);
  try {
    return formatMoney(BigInt(raw));
  } catch {
    return toPersianDigits(raw);
  }
}

export function approvalExplanation(kind: ApprovalKind, body: ApiErrorBody): string {
  return kind === "discount"
    ? "تخفیف " + discountPercentText(body.discountBp) + "٪ بیش از سقف مجاز شماست."
    : "فروش نسیه " + moneyText(body.amount) + " ریال از سقف اعتبار این مشتری بیشتر است.";
}

export function approvalRequestBody(kind: ApprovalKind, body: ApiErrorBody, note: string): ApprovalRequest {
  return kind === "discount"
    ? { kind, discountBp: body.discountBp, subtotal: body.subtotal, note }
    : { kind, personId: body.personId, amount: body.amount, note };
}

/**
 * Turns a limit refusal into a manager's approval: files the request, asks for
 * its state every 3 seconds while the page is visible, and on approval calls
 * the caller's retry once with the request's id. Cancelling forgets the
 * request; the service lets it expire.
 */
export function useManagerApproval(): ManagerApproval {
  const toast = useToast();
  const [pending, setPending] = useState<Pending | null>(null);
  const [approvalId, setApprovalId] = useState<string | null>(null);
  const [note, setNote] = useState("");
  const [sending, setSending] = useState(false);
  // Each opening or closing starts a new generation: a filing that answers
  // after a cancel is ignored.
  const generation = useRef(0);
  // The id whose decision was acted on; a later poll seeing it again does nothing.
  const decided = useRef<string | null>(null);
  const visible = usePageVisible();

  const close = useCallback(() => {
    generation.current++;
    setPending(null);
    setApprovalId(null);
    setNote("");
    setSending(false);
  }, []);

  const onError = useCallback((error: unknown, retry: ApprovalRetry): boolean => {
    if (!(error instanceof ApiError) || error.code === undefined) return false;
    const kind = KIND_OF_CODE[error.code];
    if (!kind) return false;
    generation.current++;
    setPending({ kind, body: error.body ?? {}, retry });
    setApprovalId(null);
    setNote("");
    setSending(false);
    return true;
  }, []);

  const status = useQuery({
    ...approvalStatusQuery(approvalId),
    enabled: approvalId !== null && visible,
    refetchInterval: APPROVAL_POLL_MS,
    // Visibility is decided above; a failed ask waits for the next interval.
    refetchIntervalInBackground: true,
    retry: false,
    staleTime: 0,
    gcTime: 0,
  });

  const decision = status.data?.status;
  const decisionNote = status.data?.decisionNote;
  useEffect(() => {
    if (!pending || approvalId === null || decided.current === approvalId) return;
    if (decision === "approved") {
      decided.current = approvalId;
      toast("مدیر تأیید کرد؛ فروش ثبت می‌شود", "success");
      close();
      pending.retry(approvalId);
    } else if (decision === "rejected") {
      decided.current = approvalId;
      toast("مدیر رد کرد" + (decisionNote ? ": " + decisionNote : ""), "error");
      close();
    } else if (decision === "expired") {
      decided.current = approvalId;
      toast("مهلت درخواست تمام شد", "error");
      close();
    }
  }, [decision, decisionNote, pending, approvalId, toast, close]);

  const send = async () => {
    if (!pending || sending) return;
    const mine = generation.current;
    setSending(true);
    try {
      const answer = await requestApproval(approvalRequestBody(pending.kind, pending.body, note));
      if (generation.current === mine) setApprovalId(String(answer.id));
    } catch (error) {
      if (generation.current === mine) toast(errorText(error), "error");
    } finally {
      if (generation.current === mine) setSending(false);
    }
  };

  const waiting = approvalId !== null;
  const dialog = pending ? (
    <Dialog
      open
      onClose={close}
      title="نیاز به تأیید مدیر"
      onEnter={() => {
        if (!waiting) void send();
      }}
      footer={
        <>
          {!waiting && (
            <Button onClick={send} loading={sending} data-main-action>
              ارسال درخواست به مدیر
            </Button>
          )}
          <Button variant="secondary" onClick={close}>
            انصراف
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-3">
        <p>{approvalExplanation(pending.kind, pending.body)}</p>
        {waiting ? (
          <div className="flex items-center gap-2 text-gray-600 dark:text-gray-300">
            <Spinner />
            <span>در انتظار تأیید مدیر (از اپ مدیر)…</span>
          </div>
        ) : (
          <Field label="توضیح برای مدیر (اختیاری)">
            <Input value={note} onChange={(e) => setNote(e.target.value)} />
          </Field>
        )}
      </div>
    </Dialog>
  ) : null;

  return { onError, dialog };
}
