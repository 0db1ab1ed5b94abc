"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { bpToPercentText, percentToBp, readTypedNumber, toggleInList, type NumberRule } from "@/framework/value";
import { Field, Input, NumberInput, Select, QueryError, Check } from "@/frame/ui";
import { useItemCategories, usePriceLevels, useWarehouses } from "@/shared/lookups";
import { bankAccountLabel, bankAccountsQuery } from "@/shared/treasury";
import { MARKETPLACE_KINDS, PLUGIN_KINDS, FEED_FILES, type ConnectorKind } from "./vocabulary";
import type { ConnectionOptions, SyncField } from "./model";
export type { SyncField, ConnectionOptions } from "./model";

export const SYNC_FIELDS: readonly { key: SyncField; label: string }[] = [
  { key: "name", label: "نام" },
  { key: "description", label: "توضیحات" },
  { key: "price", label: "قیمت" },
  { key: "stock", label: "موجودی" },
  { key: "categories", label: "گروه‌ها" },
  { key: "images", label: "عکس‌ها" },
  { key: "attributes", label: "ویژگی‌ها" },
];

/** The options a new connection starts from. */
export const DEFAULT_OPTIONS: ConnectionOptions = { currency: "IRT", orderMode: "order" };

/**
 * Ticks or unticks a synchronised field. An empty or absent list means every
 * field, so the first untick starts from all seven; emptying it means all again.
 */
export function toggleSyncField(current: readonly SyncField[] | undefined, key: SyncField): SyncField[] {
  const base = current && current.length > 0 ? current : SYNC_FIELDS.map((f) => f.key);
  return toggleInList(base, key);
}

/**
 * A typed percentage as basis points: folded through the number reader (Persian
 * digits and "٫" read), empty → 0, unreadable → null (refused).
 */
// A price change may go below zero and carries up to four fraction digits; no named rule reads so.
const PRICE_PERCENT: NumberRule = { decimals: 4, allowNegative: true };

export function typedPercentToBp(text: string): number | null {
  const r = readTypedNumber(text, PRICE_PERCENT);
  if (!r.ok) return null;
  return r.value === null ? 0 : percentToBp(r.text);
}

/** A typed whole count (safety stock): empty → 0, unreadable or negative → null. */
export function typedCount(text: string): number | null {
  const r = readTypedNumber(text, "count");
  if (!r.ok) return null;
  return r.value === null ? 0 : Number(r.value);
}

export interface ConnectionOptionsFormProps {
  kind: ConnectorKind;
  value: ConnectionOptions;
  onChange: (value: ConnectionOptions) => void;
}

/** The synchronisation options of a connection, by its kind. */
export function ConnectionOptionsForm({ kind, value, onChange }: ConnectionOptionsFormProps) {
  const warehouses = useWarehouses();
  const levels = usePriceLevels();
  const categories = useItemCategories();
  const banks = useQuery(bankAccountsQuery());
  const set = (patch: Partial<ConnectionOptions>) => onChange({ ...value, ...patch });
  const isPlugin = PLUGIN_KINDS.includes(kind);
  const isMarket = MARKETPLACE_KINDS.includes(kind);
  const isFeed = Boolean(FEED_FILES[kind]);
  const allFields = !value.syncFields || value.syncFields.length === 0;

  return (
    <div className="space-y-3">
      <fieldset>
        <legend className="text-sm font-medium">
          موجودی سایت از انبارهای <span className="text-gray-500 dark:text-gray-400">(هیچ‌کدام = همه انبارها)</span>
        </legend>
        <div className="flex flex-wrap gap-3">
          {(warehouses.data ?? []).map((w) => (
            <Check key={w.id} className="flex items-center gap-1 text-sm" label={w.name} checked={(value.warehouseIds ?? []).includes(w.id)} onCheckedChange={() => set({ warehouseIds: toggleInList(value.warehouseIds ?? [], w.id) })} />
          ))}
        </div>
        <QueryError query={warehouses} />
      </fieldset>
      <Field label="سطح قیمت سایت">
        <Select value={value.priceLevelId ?? ""} onChange={(e) => set({ priceLevelId: e.target.value || null })}>
          <option value="">قیمت فروش پایه</option>
          {(levels.data ?? []).map((l) => (
            <option key={l.id} value={l.id}>
              {l.name}
            </option>
          ))}
        </Select>
      </Field>
      <QueryError query={levels} />
      <NumberText
        label="درصد افزایش/کاهش قیمت"
        hint="مثلاً ۵ یا -۳"
        initial={value.priceAdjustBp ? bpToPercentText(value.priceAdjustBp) : ""}
        rule={PRICE_PERCENT}
        read={typedPercentToBp}
        onValue={(bp) => set({ priceAdjustBp: bp })}
      />
      <Field label="گردکردن به (ریال)">
        <Select value={value.roundTo ?? ""} onChange={(e) => set({ roundTo: (e.target.value || undefined) as ConnectionOptions["roundTo"] })}>
          <option value="">بدون گردکردن</option>
          <option value="1000">۱٬۰۰۰</option>
          <option value="10000">۱۰٬۰۰۰</option>
          <option value="100000">۱۰۰٬۰۰۰</option>
        </Select>
      </Field>
      <NumberText
        label="ذخیره ایمنی (عدد)"
        hint="این تعداد کمتر از موجودی واقعی نمایش داده می‌شود"
        initial={value.safetyStock ? String(value.safetyStock) : ""}
        rule="count"
        read={typedCount}
        onValue={(n) => set({ safetyStock: n })}
      />
      <fieldset>
        <legend className="text-sm font-medium">فقط این گروه‌ها روی سایت (خالی = همه)</legend>
        <div className="flex flex-wrap gap-3">
          {(categories.data ?? []).map((c) => (
            <Check key={c.id} className="flex items-center gap-1 text-sm" label={c.name} checked={(value.categoryIds ?? []).includes(c.id)} onCheckedChange={() => set({ categoryIds: toggleInList(value.categoryIds ?? [], c.id) })} />
          ))}
        </div>
        <QueryError query={categories} />
      </fieldset>
      {(isPlugin || isMarket) && (
        <>
          <Field label="واحد پول سایت">
            <Select value={value.currency ?? "IRT"} onChange={(e) => set({ currency: e.target.value as "IRT" | "IRR" })}>
              <option value="IRT">تومان</option>
              <option value="IRR">ریال</option>
            </Select>
          </Field>
          <fieldset>
            <legend className="text-sm font-medium">فیلدهایی که به‌روزرسانی شوند</legend>
            <div className="flex flex-wrap gap-3">
              {SYNC_FIELDS.map((f) => (
                <Check key={f.key} className="flex items-center gap-1 text-sm" label={f.label} checked={allFields || (value.syncFields ?? []).includes(f.key)} onCheckedChange={() => set({ syncFields: toggleSyncField(value.syncFields, f.key) })} />
              ))}
            </div>
            <p className="text-xs text-gray-500 dark:text-gray-400">مثلاً اگر توضیحات و عکس‌ها را در سایت دستی تنظیم کرده‌اید، تیک آن‌ها را بردارید.</p>
          </fieldset>
        </>
      )}
      {!isFeed && !isMarket && (
        <>
          <Field label="ثبت سفارش‌های سایت به‌صورت">
            <Select value={value.orderMode ?? "order"} onChange={(e) => set({ orderMode: e.target.value as "order" | "invoice" })}>
              <option value="order">سفارش فروش (رزرو موجودی)</option>
              <option value="invoice">فاکتور فروش قطعی</option>
            </Select>
          </Field>
          <Field label="حساب بانکی وجه پرداخت‌شده آنلاین">
            <Select value={value.bankAccountId ?? ""} onChange={(e) => set({ bankAccountId: e.target.value || null })}>
              <option value="">نسیه مشتری</option>
              {(banks.data ?? []).map((b) => (
                <option key={b.id} value={b.id}>
                  {bankAccountLabel(b)}
                </option>
              ))}
            </Select>
          </Field>
          <QueryError query={banks} />
        </>
      )}
      {isMarket && (
        <NumberText
          label="کارمزد بازارگاه (درصد)"
          initial={value.commissionBp === undefined ? "" : bpToPercentText(value.commissionBp)}
          rule={PRICE_PERCENT}
          read={typedPercentToBp}
          onValue={(bp) => set({ commissionBp: bp })}
        />
      )}
      {isFeed && (
        <Field label="قالب نشانی صفحه کالا" hint="{sku} جایگزین می‌شود">
          <Input dir="ltr" className="font-mono" placeholder="https://example.com/product/{sku}" value={value.productUrlTemplate ?? ""} onChange={(e) => set({ productUrlTemplate: e.target.value })} />
        </Field>
      )}
    </div>
  );
}

/**
 * A number box that keeps what is typed and passes on the value it reads; a
 * text its rule refuses is said under the box and shuts the save beside it.
 */
function NumberText({ label, hint, initial, rule, read, onValue }: { label: string; hint?: string; initial: string; rule: NumberRule; read: (t: string) => number | null; onValue: (n: number) => void }) {
  const [text, setText] = useState(initial);
  return (
    <Field label={label} hint={hint}>
      <NumberInput
        aria-label={label}
        rule={rule}
        text={text}
        onTextChange={(t) => {
          setText(t);
          const n = read(t);
          if (n !== null) onValue(n);
        }}
      />
    </Field>
  );
}
