"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, Input, Money, NumberInput, Select, useBusyAction, useToast } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import { useRateBoard } from "@/archetypes/rates";
import { toPersianDecimal } from "@/framework/value";
import { isValidGoldWeight, normalizeGoldDigits, readFineness, GOLD_WEIGHT_RULE } from "./vocabulary";
import {
  GOLD_ACCOUNTS_KEY,
  GOLD_ACCOUNT_KEY,
  GOLD_TXN_KINDS,
  exchangeAmount,
  exchangeRate,
  type GoldTxnKind,
} from "./model";

const WRITES = [GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY];

export function TxnDialog({ initial, onClose }: { initial: Person | null; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const board = useRateBoard();
  const [person, setPerson] = useState<Person | null>(initial);
  const [kind, setKind] = useState<GoldTxnKind>("deposit");
  const [weight, setWeight] = useState("");
  const [fineness, setFineness] = useState("750");
  const [note, setNote] = useState("");

  const exchange = kind === "sell" || kind === "buy";
  const rate = exchangeRate(board.data, kind);
  const amount = exchangeAmount(weight, fineness, rate);
  const ready = person !== null && isValidGoldWeight(weight) && (!exchange || rate !== null);
  const body = {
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
      const answer = await apiRequest("/gold/accounts", { method: "POST", body });
      toast(done(answer), "success");
      await invalidateAfterWrite(qc, ...WRITES);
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
        path: "/gold/accounts",
        body,
        member: "payments",
        success: done,
        invalidate: WRITES,
      }}
    >
      <Field label="شخص">
        <PersonPicker label="شخص" value={person} onChange={setPerson} />
      </Field>
      <Field label="نوع">
        <Select value={kind} onChange={(e) => setKind(e.target.value as GoldTxnKind)}>
          {GOLD_TXN_KINDS.map((k) => (
            <option key={k.value} value={k.value}>
              {k.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="وزن (گرم)">
        <NumberInput rule={GOLD_WEIGHT_RULE} text={weight} onTextChange={(t) => setWeight(t)} />
      </Field>
      <Field label="عیار">
        <NumberInput text={fineness} onTextChange={setFineness} />
      </Field>
      <Field label="توضیح">
        <Input value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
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
