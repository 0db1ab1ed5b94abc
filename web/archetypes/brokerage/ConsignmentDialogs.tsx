"use client";

import { useState } from "react";
import { formatMoney, readPercent } from "@/framework/value";
import { apiRequest } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input, MoneyInput, NumberInput } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { amountOf, type Consignment, type ConsignmentRequest } from "./model";

function PersonPick({ label, value, onChange }: { label: string; value: Person | null; onChange: (p: Person | null) => void }) {
  return (
    <Field label={label}>
      <PersonPicker label={label} value={value} onChange={onChange} />
    </Field>
  );
}

interface IntakeForm {
  consignor: Person | null;
  title: string;
  serial: string;
  askPrice: bigint | null;
  minPrice: bigint | null;
  commissionPct: string;
  fixedFee: bigint | null;
}

const initialIntake = (): IntakeForm => ({
  consignor: null,
  title: "",
  serial: "",
  askPrice: null,
  minPrice: null,
  commissionPct: "1",
  fixedFee: null,
});

export function IntakeDialog({ open, onClose, onSaved }: { open: boolean; onClose: () => void; onSaved: () => unknown }) {
  const [form, setForm] = useState<IntakeForm>(initialIntake);
  const set = <K extends keyof IntakeForm>(key: K, value: IntakeForm[K]) => setForm((f) => ({ ...f, [key]: value }));
  const pct = readPercent(form.commissionPct);
  const ready =
    form.consignor !== null && form.title.trim().length >= 2 && form.askPrice !== null && form.askPrice !== 0n && pct.ok;

  const close = () => {
    setForm(initialIntake());
    onClose();
  };

  const submit = async () => {
    if (!ready || !pct.ok) return false;
    const body: ConsignmentRequest = {
      consignorId: form.consignor!.id,
      title: form.title,
      serial: form.serial,
      askPrice: (form.askPrice ?? 0n).toString(),
      minPrice: (form.minPrice ?? 0n).toString(),
      fixedFee: (form.fixedFee ?? 0n).toString(),
      commissionBp: pct.bp,
    };
    await apiRequest("/x/brokerage/consignments", { method: "POST", body });
    setForm(initialIntake());
    await onSaved();
  };

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="پذیرش کالای امانی"
      wide
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      missing={[form.consignor === null && "صاحب کالا", form.title.trim() === "" && "شرح کالا", form.askPrice === null && "قیمت پیشنهادی فروش"]}
      submitDisabledReason={
        form.title.trim().length === 1
          ? { text: "«شرح کالا» دست‌کم دو حرف است", field: "شرح کالا" }
          : form.askPrice === 0n
            ? { text: "«قیمت پیشنهادی فروش» باید بیشتر از صفر باشد", field: "قیمت پیشنهادی فروش" }
            : !pct.ok
              ? { text: "«حق‌العمل ٪» را اصلاح کنید", field: "حق‌العمل ٪" }
              : undefined
      }
      successMessage="کالای امانی پذیرش شد"
      onSubmit={submit}
    >
      <div className="grid grid-cols-1 gap-3 md:grid-cols-3">
        <PersonPick label="صاحب کالا" value={form.consignor} onChange={(p) => set("consignor", p)} />
        <Field label="شرح کالا">
          <Input value={form.title} onChange={(e) => set("title", e.target.value)} />
        </Field>
        <Field label="شناسه (شاسی، سریال، …)">
          <CodeInput value={form.serial} onChange={(e) => set("serial", e.target.value)} />
        </Field>
        <Field label="قیمت پیشنهادی فروش">
          <MoneyInput value={form.askPrice} onValueChange={(v) => set("askPrice", v)} />
        </Field>
        <Field label="حداقل قیمت مورد قبول صاحب کالا">
          <MoneyInput value={form.minPrice} onValueChange={(v) => set("minPrice", v)} />
        </Field>
        <Field label="حق‌العمل ٪">
          <NumberInput
            rule="percentBp"
            text={form.commissionPct}
            onTextChange={(t) => set("commissionPct", t)}
          />
        </Field>
        <Field label="حداقل حق‌العمل (مبلغ ثابت)">
          <MoneyInput value={form.fixedFee} onValueChange={(v) => set("fixedFee", v)} />
        </Field>
      </div>
    </FormDialog>
  );
}

/** Selling a consignment: buyer and price, then the buyer's payment. */
export function SaleDialog({ item, onClose, onSold }: { item: Consignment; onClose: () => void; onSold: () => unknown }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [price, setPrice] = useState<bigint | null>(() => amountOf(item.askPrice));
  const [settling, setSettling] = useState(false);
  const sale = useSettlementSubmit({
    request: (lines: PaymentLine[]) => ({
      path: `/x/brokerage/consignments/${item.id}/sell`,
      body: {
        buyerId: buyer!.id,
        price: price!.toString(),
        payments: serializePayments(lines.filter((l) => l.amount > 0n)),
      },
    }),
    success: "فروش امانی ثبت شد",
    onDone: async () => {
      setSettling(false);
      onClose();
      await onSold();
    },
  });
  const min = amountOf(item.minPrice);
  const ready = buyer !== null && price !== null && price !== 0n;

  return (
    <>
      <FormDialog
        open
        onClose={onClose}
        title={`فروش امانی — ${item.title}`}
        submitLabel="ادامه"
        submitDisabled={!ready}
        missing={[buyer === null && "خریدار", price === null && "مبلغ فروش"]}
        submitDisabledReason={price === 0n ? { text: "«مبلغ فروش» باید بیشتر از صفر باشد", field: "مبلغ فروش" } : undefined}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
      >
        <div className="flex flex-col gap-3">
          <PersonPick label="خریدار" value={buyer} onChange={setBuyer} />
          <Field label="مبلغ فروش">
            <MoneyInput value={price} onValueChange={setPrice} />
          </Field>
          {min > 0n && price !== null && price < min && (
            <p className="text-sm text-red-600 dark:text-red-400">{`کمتر از حداقل قیمت صاحب کالا (${formatMoney(min)})`}</p>
          )}
        </div>
      </FormDialog>
      {settling && price !== null && (
        <SettlementDialog
          open
          total={price}
          allowCredit
          allowInstallments={false}
          title="دریافت از خریدار"
          busy={sale.busy}
          onClose={() => setSettling(false)}
          onConfirm={(lines) => {
            if (ready) void sale.submit(lines);
          }}
        />
      )}
    </>
  );
}

/** The consignments: status filter, the table with sale, return and payout, and the intake. */
