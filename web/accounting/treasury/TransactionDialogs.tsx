"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Combobox, DateInput, Field, FormDialog, Input, Select, todayIso, useFormState } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { useTreasuryAccounts } from "@/shared/treasury";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { filterAccounts, useAccounts, type AccountChoice } from "@/shared/account-lookups";
import { placeOptions, type PlaceOption } from "./places";
import { readAmountField, transferLine, type TreasuryTxn, type TreasuryTxnType } from "./transactions";
import { treasuryTxnRequest, treasuryTxnsWritten } from "./queries";

const DIALOG_TITLES: Record<TreasuryTxnType, string> = {
  receipt: "دریافت وجه",
  payment: "پرداخت وجه",
  transfer: "انتقال بین صندوق و بانک",
};

/** What the entry form holds: the amount as typed, read by `readAmountField`. */
interface EntryValues {
  person: Person | null;
  accountId: string | null;
  amountText: string;
  date: IsoDate | null;
  description: string;
  from: string;
  to: string;
}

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

  const form = useFormState<EntryValues>(() => ({
    person: null,
    accountId: null,
    amountText: "",
    date: todayIso(),
    description: "",
    from: "",
    to: "",
  }));
  const { person, accountId, amountText, date, description, from, to } = form.values;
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
      return treasuryTxnRequest(body);
    },
    success: "ثبت شد",
    onDone: async () => {
      onClose();
      await treasuryTxnsWritten(qc);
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
        form={form}
        fields={[
          {
            kind: "custom",
            key: "places",
            hidden: !isTransfer,
            render: ({ set }) => (
              <TransferPlaces places={places} from={from} to={to} onFrom={(v) => set("from", v)} onTo={(v) => set("to", v)} />
            ),
          },
          personField<EntryValues>("person", { label: "شخص", placeholder: "جستجوی شخص", hidden: isTransfer }),
          {
            kind: "custom",
            key: "accountId",
            hidden: isTransfer || person !== null,
            render: ({ set }) => <CounterAccount accounts={counterAccounts} accountId={accountId} onAccount={(id) => set("accountId", id)} />,
          },
          {
            kind: "custom",
            key: "amount",
            render: ({ set }) => (
              <div className="grid gap-3 sm:grid-cols-2">
                <Field label="مبلغ" error={amountField.error}>
                  <Input
                    dir="ltr"
                    inputMode="numeric"
                    className="text-left"
                    aria-invalid={amountField.error ? true : undefined}
                    value={amountField.text}
                    onChange={(e) => set("amountText", readAmountField(e.target.value).text)}
                  />
                </Field>
                <Field label="تاریخ">
                  <DateInput value={date} onValueChange={(d) => set("date", d)} />
                </Field>
              </div>
            ),
          },
          { kind: "text", name: "description", label: "شرح" },
        ]}
        onSubmit={async () => {
          if (isTransfer) await submission.submit(null);
          else setSettling(true);
          return false;
        }}
      />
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

/** A transfer's two ends: where the money leaves and where it goes (never the same place). */
function TransferPlaces({
  places,
  from,
  to,
  onFrom,
  onTo,
}: {
  places: PlaceOption[];
  from: string;
  to: string;
  onFrom: (value: string) => void;
  onTo: (value: string) => void;
}) {
  return (
    <div className="grid gap-3 sm:grid-cols-2">
      <Field label="از">
        <Select value={from} onChange={(e) => onFrom(e.target.value)}>
          <option value="">انتخاب</option>
          {places.map((p) => (
            <option key={p.value} value={p.value}>
              {p.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="به">
        <Select value={to} onChange={(e) => onTo(e.target.value)}>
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
  );
}

/** A receipt's or payment's income or expense account, when no person is chosen. */
function CounterAccount({
  accounts,
  accountId,
  onAccount,
}: {
  accounts: AccountChoice[];
  accountId: string | null;
  onAccount: (id: string | null) => void;
}) {
  return (
    <Field label="یا حساب مقابل (هزینه/درآمد)" hint="مثلاً «اجاره» یا «درآمد متفرقه»">
      <Combobox<AccountChoice>
        aria-label="حساب مقابل"
        items={accounts}
        value={accountId}
        onChange={(key) => onAccount(key)}
        getKey={choiceKey}
        getLabel={choiceLabel}
        getCode={choiceCode}
      />
    </Field>
  );
}
