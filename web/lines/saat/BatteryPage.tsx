"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Badge,
  Button,
  Card,
  Field,
  Input,
  ListView,
  PageHeader,
  Select,
  Table,
  Td,
  useBusyAction,
  useToast,
  usePreloadWhenIdle,
  QueryError,
} from "@/frame/ui";
import { PersonPicker, useItemsForSelect, type Item, type Person } from "@/shared/lookups";
import { formatIsoJalali, formatJalali, formatMoney, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { SAAT_HISTORY_KEY, batteryHistoryQuery, batteryHistoryWritten, replaceUnderWarranty, saatSettingsQuery, type SaatSettings, type BatteryJob, batteryReplacementSettlement } from "./queries";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";

// The settlement comes once the page is idle, or when first opened.

export { SAAT_SETTINGS_KEY } from "./queries";
export { SAAT_HISTORY_KEY };

/** A replacement's price: the battery's sale price and the labour fee, 0 until both are known. */
export function batteryPrice(battery: Pick<Item, "salePrice"> | null | undefined, settings: SaatSettings | null | undefined): bigint {
  if (!battery || !settings) return 0n;
  return serviceRialOrZero(battery.salePrice) + serviceRialOrZero(settings.laborFee);
}

export function BatteryPage() {
  const [person, setPerson] = useState<Person | null>(null);
  usePreloadWhenIdle(SettleAndPost);
  return (
    <div className="space-y-4">
      <PageHeader title="تعویض باتری" description="تعویض باتری با گارانتی، سابقه مشتری و تعویض رایگان در گارانتی" />
      <div className="grid gap-4 lg:grid-cols-2">
        <NewReplacement person={person} onPerson={setPerson} />
        <History person={person} />
      </div>
    </div>
  );
}

function NewReplacement({ person, onPerson }: { person: Person | null; onPerson: (p: Person | null) => void }) {
  const { can } = useSession();
  const [watch, setWatch] = useState("");
  const [batteryId, setBatteryId] = useState("");
  const [settling, setSettling] = useState(false);
  const items = useItemsForSelect();
  const settings = useQuery(saatSettingsQuery());
  const battery = items.data?.find((i) => String(i.id) === batteryId) ?? null;
  const price = batteryPrice(battery, settings.data);
  // The price needs the labour fee: without the settings nothing is sold.
  const ready = person !== null && watch.trim().length >= 2 && battery !== null && settings.data !== undefined;

  return (
    <Card title="تعویض جدید">
      <div className="space-y-3">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={onPerson} placeholder="نام یا موبایل…" />
        </Field>
        <Field label="مدل ساعت">
          <Input value={watch} onChange={(e) => setWatch(e.target.value)} />
        </Field>
        <Field label="باتری">
          <Select value={batteryId} onChange={(e) => setBatteryId(e.target.value)}>
            <option value="">انتخاب…</option>
            {items.data?.map((i) => (
              <option key={String(i.id)} value={String(i.id)}>
                {i.name}
              </option>
            ))}
          </Select>
        </Field>
        <QueryError query={items} />
        <QueryError query={settings} />
        {battery && settings.data && (
          <p role="status" className="text-sm text-gray-600 dark:text-gray-400">
            {`باتری ${formatMoney(serviceRialOrZero(battery.salePrice))} + اجرت ${formatMoney(serviceRialOrZero(settings.data.laborFee))}، گارانتی ${toPersianDigits(settings.data.batteryWarrantyMonths)} ماه`}
          </p>
        )}
        {can("sales.invoice.create") && (
          <Button disabled={!ready} onClick={() => setSettling(true)}>
            تعویض و صدور فاکتور
          </Button>
        )}
      </div>
      {settling && person && battery && (
        <SettleAndPost
          open
          onClose={() => setSettling(false)}
          total={price}
          allowCredit
          title={`تعویض باتری ${watch.trim()}`}
          write={batteryReplacementSettlement(person.id, watch, battery.id)}
          success={(answer) => `فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")} صادر شد`}
          closeOnFailure
          onDone={() => setWatch("")}
        />
      )}
    </Card>
  );
}

function History({ person }: { person: Person | null }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const history = useQuery({ ...batteryHistoryQuery(person?.id), enabled: person !== null });

  const replace = (job: BatteryJob) =>
    run(`warranty-${job.id}`, async () => {
      try {
        await replaceUnderWarranty(job.id);
        toast("تعویض در گارانتی ثبت شد", "success");
      } catch (e) {
        toast(errorText(e), "error");
      }
      await batteryHistoryWritten(qc);
    });

  return (
    <Card title="سابقه مشتری">
      {person === null ? (
        <p className="text-sm text-gray-600 dark:text-gray-400">مشتری را انتخاب کنید</p>
      ) : (
        <ListView query={history} items={history.data} empty={{ title: "سابقه‌ای نیست" }}>
          {(rows) => (
            <Table>
              <TableHead columns={["تاریخ", "ساعت / باتری", "نوع", "گارانتی تا", ""]} />
              <tbody>
                {rows.map((j) => (
                  <tr key={j.id}>
                    <Td>{formatJalali(j.at, "yyyy/MM/dd")}</Td>
                    <Td>
                      <div>{j.watch}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">{j.battery}</div>
                    </Td>
                    <Td>{j.kind === "paid" ? <Badge tone="blue">پولی</Badge> : <Badge tone="amber">گارانتی</Badge>}</Td>
                    <Td>{formatIsoJalali(j.warrantyUntil)}</Td>
                    <Td>
                      {j.inWarranty && can("inventory.docs.create") && (
                        <Button size="sm" variant="secondary" loading={busy !== null} disabled={busy !== null} onClick={() => void replace(j)}>
                          تعویض در گارانتی
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      )}
    </Card>
  );
}
