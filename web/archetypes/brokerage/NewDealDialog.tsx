"use client";

import { useMemo } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { brokerageEngine, type DealCommission, type DealKind } from "@/framework/engines";
import { formatMoney, joinParts } from "@/framework/value";
import { AsyncCombobox, Field, FormDialog, Select, useFormState, type FormField, type FormState } from "@/frame/ui";
import { lookupItems, personField, type Item, type Person } from "@/shared/lookups";
import { readPercent } from "@/framework/value";
import { sideLabels, type DealRequest } from "./model";
import { createDeal } from "./queries";

const { DEAL_KINDS, DEAL_LABEL, DEFAULT_SIDE_BP } = brokerageEngine;

interface DealForm {
  kind: DealKind;
  title: string;
  seller: Person | null;
  buyer: Person | null;
  item: Item | null;
  value: bigint | null;
  rent: bigint | null;
  deposit: bigint | null;
  sellerPct: string;
  buyerPct: string;
  agent: Person | null;
  agentPct: string;
}

const initialForm = (): DealForm => ({
  kind: "rent",
  title: "",
  seller: null,
  buyer: null,
  item: null,
  value: null,
  rent: null,
  deposit: null,
  sellerPct: "25",
  buyerPct: "25",
  agent: null,
  agentPct: "0",
});

/** A side's default percentage as text: 50 basis points are "0.5". */
function defaultPct(kind: DealKind): string {
  const bp = DEFAULT_SIDE_BP[kind];
  const whole = Math.trunc(bp / 100);
  const rest = bp % 100;
  return rest === 0 ? String(whole) : `${whole}.${String(rest).padStart(2, "0").replace(/0+$/, "")}`;
}


/** The preview of both sides' commissions from the engine; null when the engine refuses the entries. */
function previewOf(form: DealForm): DealCommission | null {
  const seller = readPercent(form.sellerPct);
  const buyer = readPercent(form.buyerPct);
  if (!seller.ok || !buyer.ok) return null;
  try {
    return brokerageEngine.dealCommission(
      form.kind,
      { value: form.value ?? 0n, rent: form.rent ?? 0n, deposit: form.deposit ?? 0n },
      { seller: seller.bp, buyer: buyer.bp },
    );
  } catch {
    return null;
  }
}

export function previewText(kind: DealKind, c: DealCommission): string {
  const sides = sideLabels(kind);
  return joinParts([
    `مبنا: ${formatMoney(c.base)}` + (kind === "rent" ? " (اجاره + ۳٪ رهن)" : ""),
    `${sides.first}: ${formatMoney(c.seller)}`,
    `${sides.second}: ${formatMoney(c.buyer)}`,
    `جمع: ${formatMoney(c.total)} (بدون ارزش افزوده)`,
  ]);
}

/** The kind of deal: choosing one puts both sides' default percentages back. */
const kindField: FormField<DealForm> = {
    kind: "custom",
    key: "kind",
    render: ({ values, patch }: FormState<DealForm>) => (
      <Field label="نوع معامله">
        <Select
          value={values.kind}
          onChange={(e) => {
            const kind = e.target.value as DealKind;
            const pct = defaultPct(kind);
            patch({ kind, sellerPct: pct, buyerPct: pct });
          }}
        >
          {DEAL_KINDS.map((k) => (
            <option key={k} value={k}>
              {DEAL_LABEL[k]}
            </option>
          ))}
        </Select>
      </Field>
    ),
};

/** The service the commission invoices are issued for, looked up among the services. */
const commissionItemField: FormField<DealForm> = {
  kind: "custom",
  key: "item",
  required: { label: "خدمت فاکتور کمیسیون", filled: (v) => v.item !== null },
  render: ({ values, set }) => (
    <Field label="خدمت فاکتور کمیسیون">
      <AsyncCombobox<Item>
        aria-label="خدمت فاکتور کمیسیون"
        fetcher={(text) => lookupItems(text, { kind: "service" })}
        value={values.item}
        onChange={(it) => set("item", it)}
        getKey={(it) => it.id}
        getLabel={(it) => it.name}
        getHint={(it) => it.code}
        hintKind="code"
        placeholder="جستجو…"
      />
    </Field>
  ),
};

/** The form's fields; the sides are named by the kind (seller and buyer, or landlord and tenant). */
function dealFields(kind: DealKind): FormField<DealForm>[] {
  const sides = sideLabels(kind);
  const rent = kind === "rent";
  return [
    kindField,
    { kind: "text", name: "title", label: "موضوع معامله", required: true, placeholder: "آپارتمان ۸۵ متری …", className: "sm:col-span-2" },
    personField("seller", { label: sides.first, required: true }),
    personField("buyer", { label: sides.second, required: true }),
    commissionItemField,
    { kind: "money", name: "deposit", label: "مبلغ رهن (ودیعه)", hidden: !rent },
    { kind: "money", name: "rent", label: "اجاره ماهانه", hidden: !rent },
    { kind: "money", name: "value", label: "مبلغ معامله", hidden: rent },
    { kind: "number", name: "sellerPct", label: `کمیسیون ${sides.first} ٪`, rule: "percentBp" },
    { kind: "number", name: "buyerPct", label: `کمیسیون ${sides.second} ٪`, rule: "percentBp" },
    personField("agent", { label: "مشاور (اختیاری)" }),
    { kind: "number", name: "agentPct", label: "سهم مشاور از کمیسیون ٪", rule: "percentBp" },
  ];
}

export function NewDealDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<DealForm>(initialForm);
  const v = form.values;

  const close = () => {
    form.reset(initialForm());
    onClose();
  };

  const sellerPct = readPercent(v.sellerPct);
  const buyerPct = readPercent(v.buyerPct);
  const agentPct = readPercent(v.agentPct);
  const preview = useMemo(() => previewOf(v), [v]);
  const ready = preview !== null && v.title.trim().length >= 2 && v.seller !== null && v.buyer !== null && v.item !== null && agentPct.ok;

  const submit = async () => {
    if (!ready || !sellerPct.ok || !buyerPct.ok || !agentPct.ok) return false;
    const body: DealRequest = {
      kind: v.kind,
      title: v.title,
      sellerId: v.seller!.id,
      buyerId: v.buyer!.id,
      itemId: v.item!.id,
      value: (v.value ?? 0n).toString(),
      rent: (v.rent ?? 0n).toString(),
      deposit: (v.deposit ?? 0n).toString(),
      sellerBp: sellerPct.bp,
      buyerBp: buyerPct.bp,
      agentId: v.agent?.id ?? null,
      agentShareBp: agentPct.bp,
    };
    await createDeal(qc, body);
    form.reset(initialForm());
  };

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="معامله جدید"
      wide
      submitLabel="ثبت معامله"
      submitDisabled={!ready}
      submitDisabledReason={
        v.title.trim().length === 1
          ? { text: "«موضوع معامله» دست‌کم دو حرف است", field: "موضوع معامله" }
          : !agentPct.ok
            ? { text: "«سهم مشاور از کمیسیون ٪» را اصلاح کنید", field: "سهم مشاور از کمیسیون ٪" }
            : preview === null
              ? "مبلغ و درصدهای کمیسیون را اصلاح کنید"
              : undefined
      }
      successMessage="معامله ثبت شد"
      onSubmit={submit}
      form={form}
      columns={3}
      fields={dealFields(v.kind)}
    >
      {preview && (
        <p data-testid="deal-preview" className="rounded-lg bg-gray-100 p-3 text-sm dark:bg-gray-800">
          {previewText(v.kind, preview)}
        </p>
      )}
    </FormDialog>
  );
}
