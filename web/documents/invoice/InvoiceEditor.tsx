"use client";

import { useState } from "react";
import { toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { KeptDraftNotice } from "@/frame/drafts";
import { Code, PageHeader, RefusalScope, useHotkey, useRefusals, usePreloadWhenIdle } from "@/frame/ui";
import { PersonForm } from "@/shared/lookups";
import { SettlementDialog } from "@/shared/settlement";
import { INVOICE_TYPE_LABELS, writePermission, type Invoice, type InvoiceType } from "@/shared/vocabulary";
import { useInvoicePreview } from "./usePreview";
import { useKeptInvoice } from "./keptDraft";
import { useEditorState } from "./useEditorState";
import { useDraftWrites } from "./useDraftWrites";
import { HeadCard } from "./HeadCard";
import { LinesCard } from "./LinesCard";
import { TotalsCard } from "./TotalsCard";
import { ChargesAndNotesCard } from "./ChargesAndNotesCard";

export interface InvoiceEditorProps {
  /** The saved draft, or null for a new document. */
  invoice: Invoice | null;
  /** The type of a new document. */
  type: InvoiceType;
}

/**
 * The editor of a draft sales or purchase document; see the route /invoice.
 * A price, discount, quantity or date it cannot read shuts saving and registering.
 */
export function InvoiceEditor(props: InvoiceEditorProps) {
  return (
    <RefusalScope>
      <Editor {...props} />
    </RefusalScope>
  );
}

function Editor({ invoice, type: newType }: InvoiceEditorProps) {
  const { can } = useSession();
  const refusals = useRefusals();
  const model = useEditorState(invoice, newType);
  const { state, person, setPerson, setState, update, addRow, nextKey, sales } = model;
  const [personFormOpen, setPersonFormOpen] = useState(false);
  // The new-person form comes once the page is idle, so the button finds it ready.
  usePreloadWhenIdle(PersonForm);

  const type = state.type;
  const label = INVOICE_TYPE_LABELS[type];
  const writable = can(writePermission(type));
  // What is typed is kept on this device until it is saved; nothing kept is ever sent by itself.
  const kept = useKeptInvoice({ invoice, type: newType, writable, state, person, setState, setPerson, nextKey });
  // The draft is built when it is sent (a save, a registration); the preview builds its own in its wait.
  const { preview, pending, error: previewError } = useInvoicePreview(state);
  const withPayments = type === "sale" || type === "purchase";
  // A sale or purchase settles the total of the draft as it stands: not while its preview is pending or failed.
  const previewBlocks = withPayments && (pending || previewError !== null);
  const writes = useDraftWrites({ invoice, model, kept, withPayments, previewBlocks });
  const total = preview ? BigInt(preview.total) : 0n;

  // Ctrl+S is the draft save's own key (its button on the totals card).
  useHotkey("F9", refusals.guard(writes.register), writable && !writes.settleOpen);
  useHotkey("Ctrl+Enter", addRow, writable);

  return (
    <div>
      <PageHeader
        title={writes.savedId && invoice ? `${label} ${toPersianDigits(invoice.number)} (پیش‌نویس)` : `${label} جدید`}
        description={
          <>
            <Code kind="key">Ctrl+S</Code> پیش‌نویس، <Code kind="key">F9</Code> ثبت نهایی، <Code kind="key">Ctrl+Enter</Code> ردیف جدید
          </>
        }
      />
      <KeptDraftNotice draft={kept} />
      <HeadCard model={model} onNewPerson={() => setPersonFormOpen(true)} />
      <LinesCard model={model} preview={preview} />
      <div className="grid gap-4 lg:grid-cols-2">
        <TotalsCard model={model} preview={preview} previewError={previewError} withPayments={withPayments} writable={writable} writes={writes} />
        <ChargesAndNotesCard model={model} />
      </div>

      <SettlementDialog
        open={writes.settleOpen}
        total={total}
        title={sales ? "دریافت از مشتری" : "پرداخت به تأمین‌کننده"}
        allowCredit={!sales || state.personId !== null}
        busy={writes.registration.busy}
        // The key is kept: a finalize whose answer was lost may have gone through.
        onClose={() => writes.setSettleOpen(false)}
        onConfirm={(payments, plan) => void writes.registration.submit(payments, plan)}
      />
      {personFormOpen && (
        <PersonForm
          person={null}
          onClose={() => setPersonFormOpen(false)}
          onSaved={(p) => {
            setPerson(p);
            update({ personId: p.id });
          }}
        />
      )}
      {writes.approvalDialog}
    </div>
  );
}
