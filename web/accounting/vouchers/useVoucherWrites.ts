"use client";

import { useRouter } from "next/navigation";
import { useQueryClient } from "@tanstack/react-query";
import { useBusyAction, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import type { Voucher } from "@/shared/account-lookups";
import { deleteVoucher, finalizeVoucher, reverseVoucher, saveVoucher } from "./queries";
import { lineProblems, saveRequest, type VoucherSaveRequest } from "./model";
import { voucherHref } from "./links";
import type { VoucherDraft } from "./useVoucherDraft";

/** The editor's writes: save (as a draft or temporary), finalize, reverse and delete, each busy under its name. */
export function useVoucherWrites(voucher: Voucher | null, draft: VoucherDraft) {
  const toast = useToast();
  const qc = useQueryClient();
  const router = useRouter();
  const { busy, run } = useBusyAction();
  const { lines, kept } = draft;

  const save = (status: VoucherSaveRequest["status"]) => {
    const found = lineProblems(lines);
    if (found.size > 0) {
      draft.setProblems(found);
      const [key, message] = found.entries().next().value as [number, string];
      const row = lines.findIndex((l) => l.key === key) + 1;
      toast(`ردیف ${toPersianDigits(row)}: ${message}`, "error");
      return;
    }
    void run(status, async () => {
      const body = saveRequest({ date: draft.date, description: draft.description, lines }, status);
      const saved = await saveVoucher(qc, voucher?.id ?? null, body);
      toast(`سند ${toPersianDigits(saved.number)} ذخیره شد`, "success");
      draft.setDirty(false);
      // A new voucher moves to its own address: nothing of it stays kept as a new one.
      kept.saved(voucher ? draft.typed : undefined);
      if (!voucher) router.replace(voucherHref(saved.id));
    });
  };

  const finalize = () =>
    run("finalize", async () => {
      await finalizeVoucher(qc, voucher!.id);
      toast("سند قطعی شد", "success");
    });

  const reverse = () => {
    if (!window.confirm("سند معکوس صادر شود؟")) return;
    void run("reverse", async () => {
      const reversal = await reverseVoucher(qc, voucher!.id);
      toast("سند معکوس صادر شد", "success");
      router.push(voucherHref(reversal.id));
    });
  };

  const remove = () => {
    if (!window.confirm("سند حذف شود؟")) return;
    void run("delete", async () => {
      await deleteVoucher(qc, voucher!.id);
      kept.saved();
      toast("سند حذف شد", "success");
      router.replace("/accounting/vouchers");
    });
  };

  return { busy, save, finalize, reverse, remove };
}

export type VoucherWrites = ReturnType<typeof useVoucherWrites>;
