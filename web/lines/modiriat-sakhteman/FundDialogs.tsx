"use client";

import { useState } from "react";
import { DateInput, Field, isoDaysFromToday, localNoonTimestamp, Select, useFormState } from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { buildingExpenseSettlement } from "./queries";
import { EXPENSE_CATEGORIES, PAYERS, SPLIT_METHODS } from "./model";

type Payer = keyof typeof PAYERS;

export function ExpenseDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({ cat: "cleaning", description: "", amount: null as bigint | null, fromReserve: false, shared: false });
  const { cat, description, amount, fromReserve, shared } = form.values;
  const [method, setMethod] = useState("equal");
  const [payer, setPayer] = useState<Payer>("resident");
  const [due, setDue] = useState<string | null>(() => isoDaysFromToday(10));
  const capital = cat === "capital";
  const ready = description.trim().length >= 2 && amount !== null && amount > 0n && (!shared || due !== null);
  const catLabel = EXPENSE_CATEGORIES.find((c) => c.value === cat)?.label ?? cat;

  const chooseCat = (value: string) => {
    form.set("cat", value);
    if (value === "capital") {
      form.set("shared", true);
      setPayer("owner");
    }
  };

  return (
    <SettleFormDialog
      title="هزینه مشاع"
      submitLabel="پرداخت"
      submitDisabled={!ready}
      missing={[description.trim() === "" && "شرح", amount === null && "مبلغ", shared && due === null && "سررسید"]}
      submitDisabledReason={
        description.trim().length === 1
          ? { text: "«شرح» دست‌کم دو حرف است", field: "شرح" }
          : amount !== null && amount <= 0n
            ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
            : undefined
      }
      onClose={onClose}
      settle={{
        total: amount ?? 0n,
        allowCredit: false,
        title: `پرداخت ${catLabel}`,
        write: buildingExpenseSettlement({
          cat,
          description: description.trim(),
          amount: (amount ?? 0n).toString(),
          fromReserve,
          // A capital expense is always billed to the owners, whatever the payer select held before.
          share: shared ? { method, billTo: capital ? "owner" : payer, dueDate: localNoonTimestamp(due) } : null,
        }),
        success: shared ? "هزینه ثبت و بین واحدها تقسیم شد" : "هزینه ثبت شد",
      }}
      form={form}
      fields={[
        {
          // A capital expense is shared out and billed to the owners as soon as it is chosen.
          kind: "custom",
          key: "cat",
          render: () => (
            <Field label="دسته">
              <Select data-autofocus value={cat} onChange={(e) => chooseCat(e.target.value)}>
                {EXPENSE_CATEGORIES.map((c) => (
                  <option key={c.value} value={c.value}>
                    {c.label}
                  </option>
                ))}
              </Select>
            </Field>
          ),
        },
        { kind: "text", name: "description", label: "شرح" },
        { kind: "money", name: "amount", label: "مبلغ" },
        { kind: "check", name: "fromReserve", label: "برداشت از صندوق ذخیره" },
        { kind: "check", name: "shared", label: "تقسیم این هزینه بین واحدها (صدور صورت‌حساب)" },
      ]}
    >
      {shared && (
        <div className="grid gap-3 sm:grid-cols-3">
          <Field label="روش تقسیم">
            <Select value={method} onChange={(e) => setMethod(e.target.value)}>
              {SPLIT_METHODS.map((m) => (
                <option key={m.value} value={m.value}>
                  {m.label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="پرداخت‌کننده">
            <Select value={capital ? "owner" : payer} disabled={capital} onChange={(e) => setPayer(e.target.value as Payer)}>
              <option value="resident">{PAYERS.resident}</option>
              <option value="owner">{PAYERS.owner}</option>
            </Select>
          </Field>
          <Field label="سررسید">
            <DateInput value={due} onValueChange={setDue} />
          </Field>
        </div>
      )}
    </SettleFormDialog>
  );
}
