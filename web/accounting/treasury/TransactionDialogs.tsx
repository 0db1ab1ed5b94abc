"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Combobox, DateInput, Field, FormDialog, Input, Select, todayIso } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { useTreasuryAccounts } from "@/shared/treasury";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { filterAccounts, useAccounts, type AccountChoice } from "@/shared/account-lookups";
import { placeOptions } from "./places";
import { readAmountField, transferLine, type TreasuryTxn, type TreasuryTxnType } from "./transactions";
import { treasuryKeys } from "./queries";

const DIALOG_TITLES: Record<TreasuryTxnType, string> = {
  receipt: "دریافت وجه",
  payment: "پرداخت وجه",
  transfer: "انتقال بین صندوق و بانک",
};

const choiceKey = (c: AccountChoice) => c.id;
const choiceLabel = (c: AccountChoice) => c.label;
const choiceCode = (c: AccountChoice) => c.code;

export function EntryDialog({ type, onClose }: { type: TreasuryTxnType; onClose: () => void }) {
  const qc = useQueryClient();
  const accounts = useTreasuryAccounts();
  const chart = useAccounts();
  const counterAccounts = useMemo(() => filterAccounts(chart.data, { levels: [3], requiresDetail: false }), [chart.data]);
  const places = useMemo(
    () => placeOptions(accounts.boxes, accounts.banks, { boxes: true, bankPrefix: "بانک: " }),
    [accounts.boxes, accounts.banks],
  );

  const [person, setPerson] = useState<Person | null>(null);
  const [accountId, setAccountId] = useState<string | null>(null);
  const [amountText, setAmountText] = useState("");
  const [date, setDate] = useState<IsoDate | null>(todayIso());
  const [description, setDescription] = useState("");
  const [from, setFrom] = useState("");
  const [to, setTo] = useState("");
  const [settling, setSettling] = useState(false);

  const amountField = readAmountField(amountText);
  const amount = amountField.value;
  const hasAmount = amount !== null && amount > 0n;
  const isTransfer = type === "transfer";
  const line = hasAmount ? transferLine(amount, from, to) : null;
  const party = person !== null || accountId !== null;

  const submission = useSettlementSubmit({
    request: (lines: PaymentLine[] | null) => {
      const body: Omit<TreasuryTxn, "opId"> = {
        type,
        date: date!,
        personId: isTransfer ? null : person?.id ?? null,
        counterAccountId: isTransfer || person ? null : accountId,
        description,
        lines: lines === null ? [line!] : serializePayments(lines),
      };
      return { path: "/treasury/txns", body: { ...body } };
    },
    success: "ثبت شد",
    onDone: async () => {
      onClose();
      await qc.invalidateQueries({ queryKey: treasuryKeys.txns });
    },
  });

  // A transfer is sent from the form; a receipt or payment goes on to how it is settled.
  // The keyed submission shows its own notices and closes on success.
  return (
    <>
      <FormDialog
        open
        onClose={onClose}
        title={DIALOG_TITLES[type]}
        submitLabel={isTransfer ? "ثبت" : "ادامه"}
        submitDisabled={isTransfer ? !line || !date : !hasAmount || !party || !date}
        missing={[
          isTransfer && !from && "از",
          isTransfer && !to && "به",
          !isTransfer && !party && { label: "شخص یا حساب مقابل", field: "شخص" },
          amountText.trim() === "" && "مبلغ",
          !date && "تاریخ",
        ]}
        submitDisabledReason={amountText.trim() !== "" && !hasAmount ? { text: "مبلغ را اصلاح کنید", field: "مبلغ" } : undefined}
        successMessage={null}
        onSubmit={async () => {
          if (isTransfer) await submission.submit(null);
          else setSettling(true);
          return false;
        }}
      >
        <div className="flex flex-col gap-3">
          {isTransfer ? (
            <div className="grid gap-3 sm:grid-cols-2">
              <Field label="از">
                <Select value={from} onChange={(e) => setFrom(e.target.value)}>
                  <option value="">انتخاب</option>
                  {places.map((p) => (
                    <option key={p.value} value={p.value}>
                      {p.label}
                    </option>
                  ))}
                </Select>
              </Field>
              <Field label="به">
                <Select value={to} onChange={(e) => setTo(e.target.value)}>
                  <option value="">انتخاب</option>
                  {places
                    .filter((p) => p.value !== from)
                    .map((p) => (
                      <option key={p.value} value={p.value}>
                        {p.label}
                      </option>
                    ))}
                </Select>
              </Field>
            </div>
          ) : (
            <>
              <Field label="شخص">
                <PersonPicker label="شخص" placeholder="جستجوی شخص" value={person} onChange={setPerson} />
              </Field>
              {!person && (
                <Field label="یا حساب مقابل (هزینه/درآمد)" hint="مثلاً «اجاره» یا «درآمد متفرقه»">
                  <Combobox<AccountChoice>
                    aria-label="حساب مقابل"
                    items={counterAccounts}
                    value={accountId}
                    onChange={(key) => setAccountId(key)}
                    getKey={choiceKey}
                    getLabel={choiceLabel}
                    getCode={choiceCode}
                  />
                </Field>
              )}
            </>
          )}
          <div className="grid gap-3 sm:grid-cols-2">
            <Field label="مبلغ" error={amountField.error}>
              <Input
                dir="ltr"
                inputMode="numeric"
                className="text-left"
                aria-invalid={amountField.error ? true : undefined}
                value={amountField.text}
                onChange={(e) => setAmountText(readAmountField(e.target.value).text)}
              />
            </Field>
            <Field label="تاریخ">
              <DateInput value={date} onValueChange={setDate} />
            </Field>
          </div>
          <Field label="شرح">
            <Input value={description} onChange={(e) => setDescription(e.target.value)} />
          </Field>
        </div>
      </FormDialog>
      {settling && amount !== null && (
        <SettlementDialog
          open
          total={amount}
          allowCredit={false}
          allowInstallments={false}
          title={type === "receipt" ? "روش دریافت" : "روش پرداخت"}
          busy={submission.busy}
          onClose={() => setSettling(false)}
          onConfirm={(lines) => void submission.submit(lines)}
        />
      )}
    </>
  );
}
