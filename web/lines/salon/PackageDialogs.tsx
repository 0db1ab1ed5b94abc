"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { X } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, MoneyInput, NumberInput } from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { SettleAndPost } from "@/shared/settlement";
import { formatMoney, readTypedNumber, toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { SALON_CLIENT_KEY, SALON_PACKAGES_KEY, customerHint, type SalonPackage } from "./model";

export type Chip = { id: string; name: string };

/** A whole count typed in the form: its value, or null when it is empty or cannot be read. */
export function countOf(text: string): number | null {
  const read = readTypedNumber(text);
  return read.ok && read.value !== null ? Number(read.value) : null;
}

export function PackageDialog({ pkg, onClose }: { pkg: SalonPackage | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState(pkg?.name ?? "");
  const [chips, setChips] = useState<Chip[]>(() => pkg?.items.map((i) => ({ id: String(i.id), name: i.name })) ?? []);
  const [sessions, setSessions] = useState(String(pkg?.sessions ?? 10));
  const [days, setDays] = useState(String(pkg?.validDays ?? 180));
  const [price, setPrice] = useState<bigint | null>(pkg ? rialsOrZero(pkg.price) : null);
  const [active, setActive] = useState(pkg?.isActive ?? true);
  const sessionCount = countOf(sessions);
  const dayCount = countOf(days);
  const ready = name.trim().length >= 2 && chips.length > 0 && price !== null && sessionCount !== null && dayCount !== null;

  const add = (item: Item | null) => {
    if (!item) return;
    const id = String(item.id);
    // A service already in the package changes nothing.
    setChips((held) => (held.some((c) => c.id === id) ? held : [...held, { id, name: item.name }]));
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={pkg ? "ویرایش پکیج" : "پکیج جدید"}
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام پکیج", chips.length === 0 && "افزودن خدمت", price === null && "قیمت پکیج"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام پکیج» دست‌کم دو حرف است", field: "نام پکیج" }
          : sessionCount === null
            ? { text: "«تعداد جلسات» را اصلاح کنید", field: "تعداد جلسات" }
            : dayCount === null
              ? { text: "«مدت اعتبار» را اصلاح کنید", field: "مدت اعتبار (روز)" }
              : undefined
      }
      successMessage="پکیج ذخیره شد"
      onSubmit={async () => {
        if (!ready) return false;
        const body = {
          name: name.trim(),
          itemIds: chips.map((c) => c.id),
          sessions: sessionCount,
          price: price.toString(),
          validDays: dayCount,
          isActive: active,
        };
        if (pkg) await apiRequest(`/salon/packages/${encodeURIComponent(pkg.id)}`, { method: "PUT", body });
        else await apiRequest("/salon/packages", { method: "POST", body });
        await invalidateAfterWrite(qc, SALON_PACKAGES_KEY);
      }}
    >
      <div className="grid gap-3">
        <Field label="نام پکیج">
          <Input data-autofocus value={name} placeholder="۱۰ جلسه لیزر" onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="افزودن خدمت">
          <ItemPicker label="افزودن خدمت" value={null} onChange={add} placeholder="جستجوی خدمت…" />
        </Field>
        {chips.length > 0 && (
          <ul className="flex flex-wrap gap-2">
            {chips.map((c) => (
              <li key={c.id} className="flex items-center gap-1 rounded-full bg-gray-100 px-3 py-1 text-sm dark:bg-gray-800">
                {c.name}
                <button
                  type="button"
                  aria-label={`حذف ${c.name}`}
                  className="rounded-full p-0.5 hover:bg-gray-200 dark:hover:bg-gray-700"
                  onClick={() => setChips((held) => held.filter((h) => h.id !== c.id))}
                >
                  <X className="h-3 w-3" aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        )}
        <div className="grid gap-3 sm:grid-cols-3">
          <Field label="تعداد جلسات">
            <NumberInput text={sessions} onTextChange={(t) => setSessions(t)} />
          </Field>
          <Field label="قیمت پکیج">
            <MoneyInput value={price} onValueChange={setPrice} />
          </Field>
          <Field label="مدت اعتبار (روز)">
            <NumberInput text={days} onTextChange={(t) => setDays(t)} />
          </Field>
        </div>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={active} onChange={(e) => setActive(e.target.checked)} />
          فعال
        </label>
      </div>
    </FormDialog>
  );
}

export function SellDialog({ pkg, onClose }: { pkg: SalonPackage; onClose: () => void }) {
  const [customer, setCustomer] = useState<Person | null>(null);
  const [settling, setSettling] = useState(false);
  const title = `فروش پکیج ${pkg.name}`;
  const go = () => {
    if (customer) setSettling(true);
  };
  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title={title}
        submitLabel="دریافت وجه"
        submitDisabled={!customer}
        missing={[!customer && "مشتری"]}
        successMessage={null}
        onSubmit={() => {
          go();
          return false;
        }}
      >
        <div className="grid gap-3">
          <Field label="مشتری">
            <PersonPicker label="مشتری" value={customer} onChange={setCustomer} placeholder="جستجوی مشتری…" hint={customerHint} />
          </Field>
          <p className="text-sm">
            {`${toPersianDigits(pkg.sessions)} جلسه، اعتبار ${toPersianDigits(pkg.validDays)} روز — ${formatMoney(rialsOrZero(pkg.price))}`}
          </p>
        </div>
      </FormDialog>
      {customer && (
        // Closing the settlement ends the sale; a refused sale keeps it open with its entries.
        <SettleAndPost
          open={settling}
          onClose={onClose}
          total={rialsOrZero(pkg.price)}
          allowCredit
          title={title}
          path={`/salon/packages/${encodeURIComponent(pkg.id)}/sell`}
          body={{ personId: customer.id }}
          member="payments"
          success={`پکیج «${pkg.name}» به ${customer.displayName} فروخته شد`}
          invalidate={[SALON_PACKAGES_KEY, [SALON_CLIENT_KEY]]}
        />
      )}
    </>
  );
}
