"use client";

import { useMemo, useState } from "react";
import { documentVersion, useKeptDraft } from "@/frame/drafts";
import { todayIso } from "@/frame/ui";
import type { Voucher } from "@/shared/account-lookups";
import { draftOf, emptyLine, hasDimensions, nextLineKey, type VoucherLineDraft } from "./model";
import { keptVoucherSchema, typedNothing, type VoucherDraftState } from "./keptDraft";

/** What the editor holds of the voucher while it is typed, and how a line changes. */
export function useVoucherDraft(voucher: Voucher | null, editable: boolean) {
  const [date, setDate] = useState(() => voucher?.date.slice(0, 10) ?? todayIso());
  const [description, setDescription] = useState(voucher?.description ?? "");
  const [lines, setLines] = useState<VoucherLineDraft[]>(() =>
    voucher && voucher.lines.length > 0 ? voucher.lines.map(draftOf) : [emptyLine(), emptyLine()],
  );
  const [showDims, setShowDims] = useState(() => (voucher ? hasDimensions(voucher) : false));
  const [dirty, setDirty] = useState(false);
  const [problems, setProblems] = useState<Map<number, string>>(new Map());

  // What is typed is kept on this device until it is saved; nothing kept is ever sent by itself.
  const typed = useMemo<VoucherDraftState>(() => ({ date, description, lines }), [date, description, lines]);
  const kept = useKeptDraft(editable ? `voucher:${voucher?.id ?? "new"}` : null, typed, {
    schema: keptVoucherSchema,
    restore: (k, from) => {
      const restored = k.lines.map((l) => ({ ...l, key: nextLineKey() }));
      setDate(k.date);
      setDescription(k.description);
      setLines(restored.length > 0 ? restored : [emptyLine(), emptyLine()]);
      setShowDims((shown) => shown || restored.some((l) => l.costCenterId || l.projectId || l.currency));
      setDirty(from === "draft");
    },
    isEmpty: voucher ? undefined : typedNothing,
    // A saved voucher's draft remembers the version it was typed over; after a save, the voucher as read again.
    basis: voucher ? documentVersion(voucher) : null,
  });

  const edit = (key: number, change: (line: VoucherLineDraft) => VoucherLineDraft) => {
    setLines((all) => all.map((l) => (l.key === key ? change(l) : l)));
    setDirty(true);
    setProblems((p) => {
      if (!p.has(key)) return p;
      const next = new Map(p);
      next.delete(key);
      return next;
    });
  };
  const addLine = () => {
    setLines((all) => [...all, emptyLine()]);
    setDirty(true);
  };
  const removeLine = (key: number) => {
    setLines((all) => all.filter((l) => l.key !== key));
    setDirty(true);
  };
  const setHead = (change: { date?: string; description?: string }) => {
    if (change.date !== undefined) setDate(change.date);
    if (change.description !== undefined) setDescription(change.description);
    setDirty(true);
  };

  return {
    date,
    description,
    lines,
    showDims,
    setShowDims,
    dirty,
    setDirty,
    problems,
    setProblems,
    typed,
    kept,
    edit,
    addLine,
    removeLine,
    setHead,
  };
}

export type VoucherDraft = ReturnType<typeof useVoucherDraft>;
