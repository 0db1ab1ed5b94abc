import { useMemo } from "react";
import { z } from "zod";
import { documentVersion, keptAmount, useKeptDraft, type KeptDraft } from "@/frame/drafts";
import { itemSchema, personSchema, type Item, type Person } from "@/shared/lookups";
import type { Invoice, InvoiceType } from "@/shared/vocabulary";
import { newRow, type EditorState } from "./draft";

/** What the editor keeps of its typing: its state without the rows' keys, and the picked party. */
export interface KeptInvoice {
  state: EditorState;
  person: Person | null;
}

const id = z.string();

const keptInvoiceSchema = z.object({
  state: z.object({
    date: z.string().nullable(),
    dueDate: z.string().nullable(),
    personId: id.nullable(),
    warehouseId: z.string(),
    refInvoiceId: id.nullable(),
    discount: keptAmount.nullable(),
    notes: z.string(),
    charges: z.array(z.object({ description: z.string(), amount: keptAmount.nullable() })),
    rows: z.array(
      z.object({
        item: itemSchema.nullable(),
        description: z.string(),
        unitId: z.string(),
        qty: z.string(),
        unitPrice: keptAmount.nullable(),
        discount: keptAmount.nullable(),
        serials: z.string(),
        batchNo: z.string(),
        refLineId: id.nullable(),
      }),
    ),
  }),
  person: personSchema.nullable(),
});

type Kept = z.infer<typeof keptInvoiceSchema>;

/** Whether a new document's state holds anything typed (its date alone is not typing). */
function typedNothing({ state: s, person }: KeptInvoice): boolean {
  return (
    person === null &&
    s.personId === null &&
    s.dueDate === null &&
    s.warehouseId === "" &&
    s.discount === null &&
    s.notes === "" &&
    s.charges.every((c) => c.description === "" && c.amount === null) &&
    s.rows.every((r) => r.item === null && r.description === "")
  );
}

export interface KeptInvoiceOptions {
  /** The saved draft being edited, or null for a new document. */
  invoice: Invoice | null;
  type: InvoiceType;
  /** Whether the user may write this document: only then is typing kept. */
  writable: boolean;
  state: EditorState;
  person: Person | null;
  setState: (change: (s: EditorState) => EditorState) => void;
  setPerson: (person: Person | null) => void;
  /** Numbers the restored rows and charges anew. */
  nextKey: () => number;
}

/** The editor's kept draft: a new document's per type, a saved draft's per id. */
export function useKeptInvoice(o: KeptInvoiceOptions): KeptDraft<KeptInvoice> {
  const value = useMemo<KeptInvoice>(() => ({ state: o.state, person: o.person }), [o.state, o.person]);
  const key = !o.writable ? null : o.invoice ? `invoice:${o.invoice.id}` : `invoice:new:${o.type}`;
  return useKeptDraft(key, value, {
    schema: keptInvoiceSchema,
    restore: (kept: Kept) => {
      const { charges, rows, ...head } = kept.state;
      o.setState((s) => ({
        ...s,
        ...head,
        charges: charges.map((c) => ({ ...c, key: o.nextKey() })),
        rows: rows.length > 0 ? rows.map((r) => ({ ...r, item: r.item as Item | null, key: o.nextKey() })) : [newRow(o.nextKey())],
      }));
      o.setPerson(kept.person);
    },
    isEmpty: o.invoice ? undefined : typedNothing,
    // A saved document's draft remembers the version it was typed over.
    basis: o.invoice ? documentVersion(o.invoice) : null,
  });
}
