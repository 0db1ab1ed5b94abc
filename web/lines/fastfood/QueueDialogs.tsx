"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Dialog, Field, FormDialog, Input, ListView, Money, REFUSAL_NOTICE, RecordView, useBusyAction } from "@/frame/ui";
import { createOrder } from "@/archetypes/table";
import { publicPageUrl } from "@/archetypes/shared";
import { PUBLIC_ADDRESS_MISSING } from "@/frame/platform";
import { formatMoney, readCount, toPersianDigits } from "@/framework/value";
import { fastfoodMenuQuery, saveQueueSettings, settingsQuery } from "./queries";
import { typeLabel, type QueueSettings } from "./model";

const price = (text: string) => (/^\d+$/.test(text.trim()) ? BigInt(text.trim()) : 0n);

export function NewOrderDialog({ onClose, onCreated }: { onClose: () => void; onCreated: (id: string) => Promise<void> }) {
  const [type, setType] = useState<"takeaway" | "dine-in">("takeaway");
  const [counts, setCounts] = useState<Record<string, number>>({});
  const menu = useQuery({
    ...fastfoodMenuQuery(),
    select: (page) => page.items.filter((i) => price(i.salePrice) > 0n),
  });
  const items = menu.data ?? [];
  const chosen = items.filter((i) => (counts[i.id] ?? 0) > 0);
  const total = chosen.reduce((sum, i) => sum + price(i.salePrice) * BigInt(counts[i.id]), 0n);
  const bump = (id: string, by: number) =>
    setCounts((c) => {
      const next = { ...c, [id]: Math.max(0, (c[id] ?? 0) + by) };
      if (next[id] === 0) delete next[id];
      return next;
    });

  // The order is created, then the page opens its payment; this dialog stays under it until the payment
  // is made or left. The cart is emptied at once: the same items never make a second order.
  const submit = async () => {
    if (chosen.length === 0) return false;
    const { id } = await createOrder({
      type,
      lines: chosen.map((i) => ({ itemId: i.id, qty: String(counts[i.id]) })),
    });
    setCounts({});
    await onCreated(String(id));
    return false;
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="سفارش جدید"
      submitLabel="پرداخت"
      submitDisabled={chosen.length === 0}
      submitDisabledReason="آیتمی از منو انتخاب کنید"
      onSubmit={submit}
    >
      <p className="mb-3 text-sm">
        جمع: <Money value={total} />
      </p>
      <div className="mb-3 flex gap-2">
        {(["takeaway", "dine-in"] as const).map((t) => (
          <Button key={t} variant={type === t ? "primary" : "outline"} aria-pressed={type === t} onClick={() => setType(t)}>
            {typeLabel(t)}
          </Button>
        ))}
      </div>
      <ListView query={menu} items={menu.data} empty={{ title: "آیتم منوی قیمت‌دار تعریف نشده" }}>
        {(items) => (
          <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
            {items.map((item) => {
              const count = counts[item.id] ?? 0;
              return (
                <div key={item.id} className="rounded border p-2">
                  <button type="button" className="w-full text-start" onClick={() => bump(item.id, 1)}>
                    <span className="block font-medium">{item.name}</span>
                    <span className="text-sm text-gray-500 dark:text-gray-400">{formatMoney(price(item.salePrice))}</span>
                  </button>
                  {count > 0 && (
                    <div className="mt-1 flex items-center gap-2">
                      <Button size="sm" variant="outline" aria-label={`کم کردن ${item.name}`} onClick={() => bump(item.id, -1)}>
                        −
                      </Button>
                      <span>{toPersianDigits(count)}</span>
                      <Button size="sm" variant="outline" aria-label={`افزودن ${item.name}`} onClick={() => bump(item.id, 1)}>
                        +
                      </Button>
                    </div>
                  )}
                </div>
              );
            })}
        </div>
        )}
      </ListView>
    </FormDialog>
  );
}

export function QueueSettingsDialog({ onClose }: { onClose: () => void }) {
  const settings = useQuery(settingsQuery());
  return (
    <Dialog open onClose={onClose} title="صف و نمایشگر سالن">
      <RecordView query={settings}>{(stored) => <SettingsForm stored={stored} onClose={onClose} />}</RecordView>
    </Dialog>
  );
}

function SettingsForm({ stored, onClose }: { stored: QueueSettings; onClose: () => void }) {
  const { can, tenantId } = useSession();
  const qc = useQueryClient();
  const [start, setStart] = useState(String(stored.startNumber ?? ""));
  const [minutes, setMinutes] = useState(String(stored.showPickedMinutes ?? ""));
  const { busy: running, run } = useBusyAction();
  const busy = running !== null;
  // null: a token to link, but no public address to give it at (the program's window without the setting).
  const link = tenantId && stored.displayToken ? publicPageUrl("display", tenantId, { k: stored.displayToken }) : "";
  const startRead = readCount(start, { min: 1, empty: 1 });
  const minutesRead = readCount(minutes, { min: 0, empty: 0 });

  const save = (regenerate: boolean) =>
    run(regenerate ? "regenerate" : "save", async () => {
      // Both are sent with a new token too: a box that cannot be read says so rather than doing nothing.
      if (!startRead.ok || !minutesRead.ok) throw new Error(REFUSAL_NOTICE);
      await saveQueueSettings(qc, { startNumber: startRead.value, showPickedMinutes: minutesRead.value, regenerate });
      if (regenerate) return "پیوند نمایشگر عوض شد";
      onClose();
      return "تنظیمات ذخیره شد";
    });

  return (
    <div className="space-y-3">
      <Field label="پیوند نمایشگر سالن (تمام‌صفحه روی تلویزیون/تبلت)" hint={link === null ? PUBLIC_ADDRESS_MISSING : undefined}>
        <Input readOnly kind="link" value={link ?? ""} />
      </Field>
      <Button variant="outline" disabled={!link} onClick={() => link && window.open(link, "_blank", "noopener")}>
        باز کردن نمایشگر
      </Button>
      {can("settings.manage") && (
        <>
          <Button variant="outline" disabled={busy} onClick={() => void save(true)}>
            توکن جدید (پیوند قبلی باطل می‌شود)
          </Button>
          <Field label="شماره شروع صف هر روز" error={startRead.ok ? undefined : startRead.error}>
            <Input data-autofocus inputMode="numeric" value={start} onChange={(e) => setStart(e.target.value)} />
          </Field>
          <Field
            label="نمایش شماره‌های تحویل‌شده تا (دقیقه، ۰ = نمایش نده)"
            error={minutesRead.ok ? undefined : minutesRead.error}
          >
            <Input inputMode="numeric" value={minutes} onChange={(e) => setMinutes(e.target.value)} />
          </Field>
          <div className="flex justify-end">
            <Button data-main-action disabled={busy || !startRead.ok || !minutesRead.ok} onClick={() => void save(false)}>
              ذخیره
            </Button>
          </div>
        </>
      )}
    </div>
  );
}
