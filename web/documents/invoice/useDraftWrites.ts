"use client";

import { useMemo, useRef, useState } from "react";
import { useRouter } from "next/navigation";
import { useQueryClient } from "@tanstack/react-query";
import { toPersianDigits } from "@/framework/value";
import { documentVersion } from "@/frame/drafts";
import { useBusyAction, useToast } from "@/frame/ui";
import { serializePayments, useSettlementSubmit, type InstallmentPlan, type PaymentLine } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import { INVOICE_TYPE_LABELS, invoiceSchema, type Invoice, type SavedDraft } from "@/shared/vocabulary";
import { buildDraft, hasLines, rowError } from "./draft";
import type { useKeptInvoice } from "./keptDraft";
import type { EditorModel } from "./useEditorState";
import { draftSaved, finalizeInvoiceRequest, invoiceFinalized, saveInvoiceDraft } from "./api";

/** A draft as comparable text (amounts as decimal text). */
const draftIdentity = (draft: unknown): string =>
  JSON.stringify(draft, (_key, value: unknown) => (typeof value === "bigint" ? value.toString() : value));

/**
 * Saving and registering the draft: a save sends it (POST, then PATCH once it
 * has an id); a registration saves it first unless nothing changed since this
 * page's last answered save, then finalizes it with its payments under one key.
 */
export function useDraftWrites({
  invoice,
  model,
  kept,
  withPayments,
  previewBlocks,
}: {
  invoice: Invoice | null;
  model: EditorModel;
  kept: ReturnType<typeof useKeptInvoice>;
  withPayments: boolean;
  previewBlocks: boolean;
}) {
  const router = useRouter();
  const queryClient = useQueryClient();
  const toast = useToast();
  const approval = useManagerApproval();
  const { state, person } = model;
  const label = INVOICE_TYPE_LABELS[state.type];
  const [savedId, setSavedId] = useState<string | null>(invoice?.id ?? null);
  // The id as the save inside a registration set it, for the finalize that follows at once.
  const savedIdRef = useRef<string | null>(invoice?.id ?? null);
  // The draft as this page's last answered save sent it.
  const lastSaved = useRef<{ id: string; draft: string } | null>(null);
  const { busy, run } = useBusyAction();
  const [settleOpen, setSettleOpen] = useState(false);
  const sendsLines = hasLines(state);
  const blocking = useMemo(() => state.rows.map(rowError).find((e) => e !== null) ?? null, [state.rows]);

  /** Sends the draft; gives the saved document's id and number. */
  const saveRequest = async (): Promise<SavedDraft> => {
    const draft = buildDraft(state);
    const sent = draftIdentity(draft);
    // Until this save is answered, what the service holds is not known.
    lastSaved.current = null;
    const saved = await saveInvoiceDraft(savedIdRef.current, draft);
    savedIdRef.current = saved.id;
    lastSaved.current = { id: saved.id, draft: sent };
    setSavedId(saved.id);
    // A new document moves to its own address: nothing of it stays kept under the new one's.
    // Typing after the save is kept as typed over the document as this save left it.
    kept.saved(invoice ? { state, person } : undefined, invoice ? documentVersion(saved) : undefined);
    return saved;
  };

  /**
   * The id to finalize: the draft is saved first, unless this page's last save of
   * it was answered and nothing has changed since. A finalize whose answer was lost
   * may have registered the document, and a registered document refuses edits: the
   * retry of an unchanged draft sends the finalize alone.
   */
  const savedForFinalize = async (): Promise<string> => {
    const last = lastSaved.current;
    if (last && last.id === savedIdRef.current && last.draft === draftIdentity(buildDraft(state))) return last.id;
    return (await saveRequest()).id;
  };

  const save = () => {
    if (busy !== null) return;
    if (blocking) {
      toast(blocking, "error");
      return;
    }
    void run("save", async () => {
      const saved = await saveRequest();
      void draftSaved(queryClient);
      toast(`${label} ${toPersianDigits(saved.number)} ذخیره شد`, "success");
      if (!invoice || invoice.id !== saved.id) router.replace(`/invoice?id=${saved.id}`);
    });
  };

  const registration = useSettlementSubmit({
    // The draft is saved first; the finalize is bound to the draft as saved and its
    // payments, so the key survives the save that gives a new document its id.
    approval,
    request: async (payments?: PaymentLine[], plan?: InstallmentPlan) => {
      const id = await savedForFinalize();
      return finalizeInvoiceRequest(id, buildDraft(state), payments ? serializePayments(payments) : undefined, plan);
    },
    answer: invoiceSchema,
    success: (inv: Invoice) => `${label} ${toPersianDigits(inv.number)} ثبت شد`,
    onDone: async (inv) => {
      kept.saved();
      setSettleOpen(false);
      void invoiceFinalized(queryClient, inv);
      router.replace(`/invoice?id=${inv.id}`);
    },
  });

  const register = () => {
    if (registration.busy) return;
    if (!sendsLines) {
      toast("ردیفی وارد نشده است", "error");
      return;
    }
    if (blocking) {
      toast(blocking, "error");
      return;
    }
    if (previewBlocks) return;
    if (withPayments) setSettleOpen(true);
    else void registration.submit();
  };

  return {
    savedId,
    saving: busy === "save",
    save,
    register,
    registerDisabled: !sendsLines || previewBlocks,
    registration,
    settleOpen,
    setSettleOpen,
    approvalDialog: approval.dialog,
  };
}

export type DraftWrites = ReturnType<typeof useDraftWrites>;
