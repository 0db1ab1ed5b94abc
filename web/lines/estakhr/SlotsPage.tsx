"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  ProgressBar,
  ScanBox,
  useBusyAction,
  useFormState,
  useToast,
  ViewDialog,
  FormDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { DateInput, localNoonTimestamp, todayIso } from "@/frame/inputs";
import { formatJalali, toLatinDigits, toPersianDigits, type IsoDate } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { enterMember, generateSlots, passGate, poolSlotsQuery, type PoolSlot, ticketSaleSettlement } from "./queries";

export type { PoolSlot };

const TICKET_COUNTS = [1, 2, 4] as const;

/** Where a slot stands at a moment: not started, running, or ended. */
export function slotPhase(slot: Pick<PoolSlot, "startsAt" | "endsAt">, now: number): "ahead" | "running" | "ended" {
  if (now >= new Date(slot.endsAt).getTime()) return "ended";
  if (now >= new Date(slot.startsAt).getTime()) return "running";
  return "ahead";
}

const clock = (at: string) => formatJalali(new Date(at), "HH:mm");

export function SlotsPage() {
  usePreloadWhenIdle(SettleAndPost);
  const { can } = useSession();
  const selling = can("sales.invoice.create");
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());
  const date = localNoonTimestamp(day);
  const slots = useQuery({ ...poolSlotsQuery(day), enabled: date !== null });
  const [sale, setSale] = useState<{ slot: PoolSlot; qty: number } | null>(null);
  const [saleOpen, setSaleOpen] = useState(false);
  const [codes, setCodes] = useState<string[] | null>(null);
  const [entry, setEntry] = useState<PoolSlot | null>(null);
  const now = Date.now();

  const generate = () =>
    run("generate", async () => {
      const answer = await generateSlots(qc, date);
      toast(`${toPersianDigits(answer.created)} سانس ساخته شد`, "success");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="سانس‌ها، بلیت و گیت"
        description="ظرفیت سانس‌های روز، فروش بلیت، ورود مشترکان و کنترل گیت"
        actions={
          <>
            <DateInput aria-label="روز" value={day} onValueChange={setDay} />
            {selling && (
              <Button disabled={date === null} loading={busy === "generate"} onClick={() => void generate()}>
                ساخت سانس‌های روز
              </Button>
            )}
          </>
        }
      />
      {selling && <Gate />}
      {date !== null && (
        <ListView query={slots} items={slots.data} empty={{ title: "سانسی برای این روز ساخته نشده", action: selling && date !== null ? { label: "ساخت سانس‌های روز", onClick: () => void generate() } : undefined }}>
          {(rows) => (
            <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-3">
              {rows.map((slot) => {
                const phase = slotPhase(slot, now);
                const full = slot.remaining <= 0;
                const percent = slot.capacity > 0 ? (slot.used / slot.capacity) * 100 : 100;
                return (
                  <Card key={String(slot.id)} title={`${clock(slot.startsAt)} تا ${clock(slot.endsAt)} — ${slot.audienceLabel}`}>
                    <div className="space-y-2 text-sm">
                      {phase === "running" && <Badge tone="green">در جریان</Badge>}
                      {phase === "ended" && <Badge tone="neutral">پایان</Badge>}
                      <ProgressBar value={Math.min(100, percent)} label="پرشدگی سانس" tone={full ? "red" : "blue"} />
                      <div>
                        {`${toPersianDigits(slot.used)} از ${toPersianDigits(slot.capacity)} نفر، باقی‌مانده ${toPersianDigits(slot.remaining)}`}
                      </div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">
                        {`مشترک ${toPersianDigits(slot.members)}، داخل ${toPersianDigits(slot.inside)}، بلیت `}
                        <Money value={slot.price} />
                      </div>
                      {selling && phase !== "ended" && (
                        <div className="flex flex-wrap gap-2">
                          {TICKET_COUNTS.map((qty) => (
                            <Button
                              key={qty}
                              size="sm"
                              disabled={slot.remaining < qty}
                              onClick={() => {
                                setSale({ slot, qty });
                                setSaleOpen(true);
                              }}
                            >
                              {`${toPersianDigits(qty)} بلیت`}
                            </Button>
                          ))}
                          <Button size="sm" variant="secondary" disabled={full} onClick={() => setEntry(slot)}>
                            ورود مشترک
                          </Button>
                        </div>
                      )}
                    </div>
                  </Card>
                );
              })}
            </div>
          )}
        </ListView>
      )}
      {sale && (
        <SettleAndPost
          open={saleOpen}
          onClose={() => setSaleOpen(false)}
          total={BigInt(sale.slot.price) * BigInt(sale.qty)}
          allowCredit={false}
          title={`${toPersianDigits(sale.qty)} بلیت سانس ${sale.slot.audienceLabel}`}
          write={ticketSaleSettlement(sale.slot.id, sale.qty)}
          closeOnFailure
          success="بلیت فروخته شد"
          onDone={(answer) => setCodes((answer as { codes?: string[] } | null)?.codes ?? [])}
        />
      )}
      <ViewDialog
        open={codes !== null}
        onClose={() => setCodes(null)}
        title="کدهای بلیت"
        actions={[{ label: "چاپ", onClick: () => window.print() }]}
      >
        <div dir="ltr" className="print-area grid grid-cols-2 gap-3 font-mono text-2xl">
          {(codes ?? []).map((code) => (
            <div key={code} className="text-left">
              {code}
            </div>
          ))}
        </div>
      </ViewDialog>
      <MemberEntry slot={entry} onClose={() => setEntry(null)} />
    </div>
  );
}

function Gate() {
  const qc = useQueryClient();
  const toast = useToast();
  // Each ticket scanned at the gate is checked in turn, its answer a notice.
  const check = async (code: string) => {
    const answer = await passGate(qc, code);
    toast(`ورود مجاز — ${answer.audience}`, "success");
  };
  return (
    <Card title="گیت ورود">
      <ScanBox label="کد بلیت" autoFocus action="بررسی" actionVariant="primary" onScan={check} />
    </Card>
  );
}

function MemberEntry({ slot, onClose }: { slot: PoolSlot | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ key: "" });
  const key = form.values.key;
  const ready = key.trim() !== "";
  const close = () => {
    form.reset();
    onClose();
  };
  const save = async () => {
    if (!slot || !ready) return false;
    const answer = await enterMember(qc, slot.id, toLatinDigits(key.trim()));
    form.reset();
    return `ورود ${answer.name} ثبت شد`;
  };
  return (
    <FormDialog
      open={slot !== null}
      onClose={close}
      title={`ورود مشترک — سانس ${slot?.audienceLabel ?? ""}`}
      submitLabel="ثبت ورود"
      form={form}
      fields={[{ kind: "code", name: "key", label: "کد عضو یا موبایل", autoFocus: true }]}
      submitDisabled={!ready}
      missing={[!ready && "کد عضو یا موبایل"]}
      onSubmit={save}
      successMessage={(notice) => notice as string}
    />
  );
}
