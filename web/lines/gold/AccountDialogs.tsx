"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Money, useBusyAction, useFormState, useToast } from "@/frame/ui";
import { type Person, personField } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import { useRateBoard } from "@/archetypes/rates";
import { toPersianDecimal } from "@/framework/value";
import { isValidGoldWeight, normalizeGoldDigits, readFineness, GOLD_WEIGHT_RULE } from "./vocabulary";
import {
  GOLD_TXN_KINDS,
  exchangeAmount,
  exchangeRate,
  type GoldTxnKind,
} from "./model";
import { type GoldAccountBody, postGoldAccount, goldAccountSettlement } from "./queries";


export function TxnDialog({ initial, onClose }: { initial: Person | null; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const board = useRateBoard();
  const form = useFormState({ person: initial, kind: "deposit" as GoldTxnKind, weight: "", fineness: "750", note: "" });
  const { person, kind, weight, fineness, note } = form.values;

  const exchange = kind === "sell" || kind === "buy";
  const rate = exchangeRate(board.data, kind);
  const amount = exchangeAmount(weight, fineness, rate);
  const ready = person !== null && isValidGoldWeight(weight) && (!exchange || rate !== null);
  const body: GoldAccountBody = {
    personId: person?.id ?? null,
    kind,
    weight: normalizeGoldDigits(weight),
    karat: readFineness(fineness),
    note: note.trim(),
  };
  const done = (answer: unknown) => `ثبت شد؛ مانده ${toPersianDecimal((answer as { balance?: unknown } | null)?.balance ?? "")} گرم`;

  const postAtOnce = () => {
    if (exchange) return false;
    void run("save", async () => {
      const answer = await postGoldAccount(qc, body);
      toast(done(answer), "success");
      onClose();
    });
    return true;
  };

  return (
    <SettleFormDialog
      title="گردش حساب طلایی"
      submitLabel={exchange ? "تسویه و ثبت" : "ثبت"}
      submitDisabled={!ready}
      missing={[person === null && "شخص", weight.trim() === "" && "وزن (گرم)"]}
      submitDisabledReason={
        weight.trim() !== "" && !isValidGoldWeight(weight)
          ? { text: "«وزن (گرم)» را اصلاح کنید", field: "وزن (گرم)" }
          : exchange && rate === null
            ? "نرخ روز طلا ثبت نشده است"
            : undefined
      }
      busy={busy === "save"}
      instead={postAtOnce}
      onClose={onClose}
      settle={{
        title: kind === "sell" ? "پرداخت به شخص" : "دریافت از شخص",
        total: amount,
        allowCredit: true,
        write: goldAccountSettlement(body),
        success: done,
      }}
      form={form}
      fields={[
        personField<typeof form.values>("person", { label: "شخص" }),
        { kind: "select", name: "kind", label: "نوع", options: GOLD_TXN_KINDS },
        { kind: "number", name: "weight", label: "وزن (گرم)", rule: GOLD_WEIGHT_RULE },
        { kind: "number", name: "fineness", label: "عیار", rule: {} },
        { kind: "text", name: "note", label: "توضیح" },
      ]}
    >
      {exchange && (
        <p className="text-sm">
          {kind === "sell" ? "مبلغ پرداختی به شخص به نرخ خرید روز" : "مبلغ دریافتی از شخص به نرخ فروش روز"}
          {": "}
          <Money className="font-bold" value={amount} />
        </p>
      )}
    </SettleFormDialog>
  );
}
