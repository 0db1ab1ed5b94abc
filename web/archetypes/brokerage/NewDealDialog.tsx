"use client";

import { useMemo, useState } from "react";
import { brokerageEngine, type DealCommission, type DealKind } from "@/framework/engines";
import { formatMoney, joinParts } from "@/framework/value";
import { apiRequest } from "@/frame/api";
import { AsyncCombobox, Field, FormDialog, Input, MoneyInput, Select, NumberInput } from "@/frame/ui";
import { PersonPicker, lookupItems, type Item, type Person } from "@/shared/lookups";
import { readPercent } from "@/framework/value";
import { sideLabels, type DealRequest } from "./model";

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

export function NewDealDialog({ open, onClose, onSaved }: { open: boolean; onClose: () => void; onSaved: () => unknown }) {
  const [form, setForm] = useState<DealForm>(initialForm);
  const set = <K extends keyof DealForm>(key: K, value: DealForm[K]) => setForm((f) => ({ ...f, [key]: value }));

  const close = () => {
    setForm(initialForm());
    onClose();
  };

  const sides = sideLabels(form.kind);
  const sellerPct = readPercent(form.sellerPct);
  const buyerPct = readPercent(form.buyerPct);
  const agentPct = readPercent(form.agentPct);
  const preview = useMemo(() => previewOf(form), [form]);
  const ready =
    preview !== null &&
    form.title.trim().length >= 2 &&
    form.seller !== null &&
    form.buyer !== null &&
    form.item !== null &&
    agentPct.ok;

  const submit = async () => {
    if (!ready || !sellerPct.ok || !buyerPct.ok || !agentPct.ok) return false;
    const body: DealRequest = {
      kind: form.kind,
      title: form.title,
      sellerId: form.seller!.id,
      buyerId: form.buyer!.id,
      itemId: form.item!.id,
      value: (form.value ?? 0n).toString(),
      rent: (form.rent ?? 0n).toString(),
      deposit: (form.deposit ?? 0n).toString(),
      sellerBp: sellerPct.bp,
      buyerBp: buyerPct.bp,
      agentId: form.agent?.id ?? null,
      agentShareBp: agentPct.bp,
    };
    await apiRequest("/x/brokerage/deals", { method: "POST", body });
    setForm(initialForm());
    await onSaved();
  };

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="معامله جدید"
      wide
      submitLabel="ثبت معامله"
      submitDisabled={!ready}
      missing={[
        form.title.trim() === "" && "موضوع معامله",
        form.seller === null && sides.first,
        form.buyer === null && sides.second,
        form.item === null && "خدمت فاکتور کمیسیون",
      ]}
      submitDisabledReason={
        form.title.trim().length === 1
          ? { text: "«موضوع معامله» دست‌کم دو حرف است", field: "موضوع معامله" }
          : !agentPct.ok
            ? { text: "«سهم مشاور از کمیسیون ٪» را اصلاح کنید", field: "سهم مشاور از کمیسیون ٪" }
            : preview === null
              ? "مبلغ و درصدهای کمیسیون را اصلاح کنید"
              : undefined
      }
      successMessage="معامله ثبت شد"
      onSubmit={submit}
    >
      <div className="grid grid-cols-1 gap-3 md:grid-cols-3">
        <Field label="نوع معامله">
          <Select
            value={form.kind}
            onChange={(e) => {
              const kind = e.target.value as DealKind;
              const pct = defaultPct(kind);
              setForm((f) => ({ ...f, kind, sellerPct: pct, buyerPct: pct }));
            }}
          >
            {DEAL_KINDS.map((k) => (
              <option key={k} value={k}>
                {DEAL_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="موضوع معامله" className="md:col-span-2">
          <Input value={form.title} placeholder="آپارتمان ۸۵ متری …" onChange={(e) => set("title", e.target.value)} />
        </Field>
        <Field label={sides.first}>
          <PersonPicker label={sides.first} value={form.seller} onChange={(p) => set("seller", p)} />
        </Field>
        <Field label={sides.second}>
          <PersonPicker label={sides.second} value={form.buyer} onChange={(p) => set("buyer", p)} />
        </Field>
        <Field label="خدمت فاکتور کمیسیون">
          <AsyncCombobox<Item>
            aria-label="خدمت فاکتور کمیسیون"
            fetcher={(text) => lookupItems(text, { kind: "service" })}
            value={form.item}
            onChange={(it) => set("item", it)}
            getKey={(it) => it.id}
            getLabel={(it) => it.name}
            getHint={(it) => it.code}
            hintKind="code"
            placeholder="جستجو…"
          />
        </Field>
        {form.kind === "rent" ? (
          <>
            <Field label="مبلغ رهن (ودیعه)">
              <MoneyInput value={form.deposit} onValueChange={(v) => set("deposit", v)} />
            </Field>
            <Field label="اجاره ماهانه">
              <MoneyInput value={form.rent} onValueChange={(v) => set("rent", v)} />
            </Field>
          </>
        ) : (
          <Field label="مبلغ معامله">
            <MoneyInput value={form.value} onValueChange={(v) => set("value", v)} />
          </Field>
        )}
        <Field label={`کمیسیون ${sides.first} ٪`}>
          <NumberInput
            rule="percentBp"
            text={form.sellerPct}
            onTextChange={(t) => set("sellerPct", t)}
          />
        </Field>
        <Field label={`کمیسیون ${sides.second} ٪`}>
          <NumberInput
            rule="percentBp"
            text={form.buyerPct}
            onTextChange={(t) => set("buyerPct", t)}
          />
        </Field>
        <Field label="مشاور (اختیاری)">
          <PersonPicker label="مشاور (اختیاری)" value={form.agent} onChange={(p) => set("agent", p)} />
        </Field>
        <Field label="سهم مشاور از کمیسیون ٪">
          <NumberInput
            rule="percentBp"
            text={form.agentPct}
            onTextChange={(t) => set("agentPct", t)}
          />
        </Field>
      </div>
      {preview && (
        <p data-testid="deal-preview" className="rounded-lg bg-gray-100 p-3 text-sm dark:bg-gray-800">
          {previewText(form.kind, preview)}
        </p>
      )}
    </FormDialog>
  );
}
