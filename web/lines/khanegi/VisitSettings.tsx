"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Check, Field, Input, MoneyInput, SettingsDialog } from "@/frame/ui";
import { readCount, serviceRialOrZero } from "@/framework/value";
import { VISIT_KINDS, type HomeVisitSettings, type VisitKind } from "./model";
import { homeSettingsQuery, loadHomeSettings, saveVisitSettings } from "./queries";

interface SettingsText {
  capacity: Record<VisitKind, string>;
  installFee: bigint | null;
  serviceFee: bigint | null;
  freeInstall: boolean;
}

const readCapacity = (text: string) => readCount(text, { min: 1, empty: 1 });

export function SettingsForm({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const kinds = Object.keys(VISIT_KINDS) as VisitKind[];
  return (
    <SettingsDialog<HomeVisitSettings, SettingsText>
      open={open}
      onClose={onClose}
      title="تنظیمات نوبت‌دهی"
      queryKey={homeSettingsQuery().queryKey}
      load={loadHomeSettings}
      seed={(s) => ({
        capacity: { delivery: String(s.capacity.delivery), install: String(s.capacity.install), service: String(s.capacity.service) },
        installFee: serviceRialOrZero(s.installFee),
        serviceFee: serviceRialOrZero(s.serviceFee),
        freeInstall: s.freeInstall,
      })}
      invalid={(f) => kinds.some((k) => !readCapacity(f.capacity[k]).ok)}
      onSubmit={async (f) => {
        const capacity = Object.fromEntries(kinds.map((k) => [k, (readCapacity(f.capacity[k]) as { value: number }).value]));
        await saveVisitSettings(qc, {
          capacity,
          installFee: (f.installFee ?? 0n).toString(),
          serviceFee: (f.serviceFee ?? 0n).toString(),
          freeInstall: f.freeInstall,
        });
      }}
      successMessage="تنظیمات ذخیره شد"
    >
      {(f, setForm) => (
        <div className="space-y-3">
          <p className="text-sm font-medium">ظرفیت هر بازه (تعداد نوبت)</p>
          <div className="grid gap-3 sm:grid-cols-3">
            {kinds.map((k) => {
              const read = readCapacity(f.capacity[k]);
              return (
                <Field key={k} label={VISIT_KINDS[k]} error={read.ok ? undefined : read.error}>
                  <Input
                    inputMode="numeric"
                    value={f.capacity[k]}
                    onChange={(e) => setForm((held) => ({ ...held, capacity: { ...held.capacity, [k]: e.target.value } }))}
                  />
                </Field>
              );
            })}
          </div>
          <Field label="اجرت پیش‌فرض نصب">
            <MoneyInput value={f.installFee} onValueChange={(v) => setForm((held) => ({ ...held, installFee: v }))} />
          </Field>
          <Field label="اجرت پیش‌فرض سرویس خارج از گارانتی">
            <MoneyInput value={f.serviceFee} onValueChange={(v) => setForm((held) => ({ ...held, serviceFee: v }))} />
          </Field>
          <Check label="نصب همراه خرید رایگان است" checked={f.freeInstall} onCheckedChange={(on) => setForm((held) => ({ ...held, freeInstall: on }))} />
        </div>
      )}
    </SettingsDialog>
  );
}
