"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { X } from "lucide-react";
import { Field, FormDialog, useFormState } from "@/frame/ui";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { SettleAndPost } from "@/shared/settlement";
import { formatMoney, readTypedNumber, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { customerHint, type SalonPackage } from "./model";
import { saveSalonPackage, type SalonPackageBody, sellPackageSettlement } from "./queries";

export type Chip = { id: string; name: string };

/** A whole count typed in the form: its value, or null when it is empty or cannot be read. */
export function countOf(text: string): number | null {
  const read = readTypedNumber(text);
  return read.ok && read.value !== null ? Number(read.value) : null;
}

export function PackageDialog({ pkg, onClose }: { pkg: SalonPackage | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    name: pkg?.name ?? "",
    sessions: String(pkg?.sessions ?? 10),
    price: (pkg ? serviceRialOrZero(pkg.price) : null) as bigint | null,
    days: String(pkg?.validDays ?? 180),
    active: pkg?.isActive ?? true,
  }));
  const { name, sessions, price, days, active } = form.values;
  const [chips, setChips] = useState<Chip[]>(() => pkg?.items.map((i) => ({ id: String(i.id), name: i.name })) ?? []);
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
        const body: SalonPackageBody = {
          name: name.trim(),
          itemIds: chips.map((c) => c.id),
          sessions: sessionCount,
          price: price.toString(),
          validDays: dayCount,
          isActive: active,
        };
        await saveSalonPackage(qc, pkg ? pkg.id : null, body);
      }}
      form={form}
      columns={3}
      fields={[
        { kind: "text", name: "name", label: "نام پکیج", placeholder: "۱۰ جلسه لیزر", autoFocus: true, className: "sm:col-span-3" },
        {
          kind: "custom",
          key: "services",
          render: () => (
            <div className="space-y-3 sm:col-span-3">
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
            </div>
          ),
        },
        { kind: "number", name: "sessions", label: "تعداد جلسات", rule: "count" },
        { kind: "money", name: "price", label: "قیمت پکیج" },
        { kind: "number", name: "days", label: "مدت اعتبار (روز)", rule: "count" },
        { kind: "check", name: "active", label: "فعال", className: "sm:col-span-3" },
      ]}
    />
  );
}

export function SellDialog({ pkg, onClose }: { pkg: SalonPackage; onClose: () => void }) {
  const form = useFormState({ customer: null as Person | null });
  const { customer } = form.values;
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
        form={form}
        fields={[
          {
            kind: "custom",
            key: "customer",
            // The picker lists each customer with their mobile, so it is drawn here rather than by `personField`.
            render: ({ values, set }) => (
              <Field label="مشتری">
                <PersonPicker label="مشتری" value={values.customer} onChange={(p) => set("customer", p)} placeholder="جستجوی مشتری…" hint={customerHint} />
              </Field>
            ),
          },
        ]}
      >
        <p className="text-sm">
          {`${toPersianDigits(pkg.sessions)} جلسه، اعتبار ${toPersianDigits(pkg.validDays)} روز — ${formatMoney(serviceRialOrZero(pkg.price))}`}
        </p>
      </FormDialog>
      {customer && (
        // Closing the settlement ends the sale; a refused sale keeps it open with its entries.
        <SettleAndPost
          open={settling}
          onClose={onClose}
          total={serviceRialOrZero(pkg.price)}
          allowCredit
          title={title}
          write={sellPackageSettlement(pkg, customer.id)}
          success={`پکیج «${pkg.name}» به ${customer.displayName} فروخته شد`}
        />
      )}
    </>
  );
}
