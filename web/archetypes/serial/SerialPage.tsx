"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  Input,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  ScanBox,
  StatusFilter,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  type BadgeTone,
  lazyDialog,
  usePreloadWhenIdle,
  useScanQueue,
  PageAction,
} from "@/frame/ui";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  SERVICE_STATUS_LABEL,
  WARRANTY_BADGE,
  documentText,
  historyText,
  lookupPath,
  serviceStatusText,
  unitStatusText,
  warrantyText,
  type RepairTicket,
  type SerialLookup,
} from "./model";
import { expiringQuery, policiesQuery, repairTicketsQuery, serialKeys } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const IntakeDialog = lazyDialog(() => import("./SerialDialogs").then((m) => m.IntakeDialog));
const MoveDialog = lazyDialog(() => import("./SerialDialogs").then((m) => m.MoveDialog));

const STATUS_MAP = Object.fromEntries(Object.entries(SERVICE_STATUS_LABEL).map(([k, label]) => [k, { label }]));

const ticketTone = (status: string): BadgeTone =>
  status === "ready" ? "green" : status === "delivered" || status === "cancelled" ? "neutral" : "amber";

function LookupResult({ result, onIntake }: { result: SerialLookup; onIntake: (serial: string) => void }) {
  return (
    <div className="mt-4 space-y-3" data-testid="lookup-result">
      {result.isImei && <Badge tone="blue">IMEI معتبر</Badge>}
      {result.serials.length === 0 && <p>این سریال در انبار ثبت نشده است.</p>}
      {result.serials.map((unit) => {
        const w = WARRANTY_BADGE[unit.warranty?.state] ?? WARRANTY_BADGE.none;
        const until = warrantyText(unit.warranty);
        return (
          <div key={String(unit.id)} className="rounded-lg border border-gray-200 p-3 text-sm dark:border-gray-700">
            <div className="flex flex-wrap items-center gap-2">
              <span className="font-bold">{unit.item.name}</span>
              <Badge>{unitStatusText(unit.status)}</Badge>
              <Badge tone={w.tone}>{w.label}</Badge>
            </div>
            <p className="mt-1">خرید: {documentText(unit.purchased)}</p>
            <p>فروش: {documentText(unit.sold)}</p>
            {until && <p>{until}</p>}
          </div>
        );
      })}
      {result.tickets.length > 0 && <p className="text-sm">سوابق تعمیر: {historyText(result.tickets)}</p>}
      <Button variant="outline" onClick={() => onIntake(result.serialNo)}>
        پذیرش این دستگاه برای تعمیر
      </Button>
    </div>
  );
}

function TicketsCard({ onMoved, onIntake }: { onMoved: () => Promise<void>; onIntake: () => void }) {
  const [status, setStatus] = useState("all");
  const list = useQuery(repairTicketsQuery(status));
  const [moving, setMoving] = useState<{ ticket: RepairTicket; to: string } | null>(null);

  return (
    <Card
      title="پرونده‌های خدمات پس از فروش"
      actions={<StatusFilter label="فیلتر وضعیت" map={STATUS_MAP} value={status} onChange={setStatus} />}
    >
      <ListView query={list} items={list.data} empty={{ title: "پرونده‌ای نیست", action: { label: "پذیرش تعمیر", onClick: onIntake } }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", "سریال", "کالا / مشتری", "ایراد", "وضعیت", "هزینه", ""]} />
            <tbody>
              {rows.map((t) => (
                <tr key={String(t.id)}>
                  <Td>{toPersianDigits(t.number)}</Td>
                  <Td>
                    <Code>{t.serialNo}</Code>
                  </Td>
                  <Td>
                    {t.item?.name ?? "—"}
                    {t.person && <div className="text-xs text-gray-500 dark:text-gray-400">{t.person.displayName}</div>}
                  </Td>
                  <Td className="max-w-xs truncate" title={t.problem}>
                    {t.problem}
                  </Td>
                  <Td>
                    <span className="flex flex-wrap gap-1">
                      <Badge tone={ticketTone(t.status)}>{serviceStatusText(t.status)}</Badge>
                      {t.underWarranty && <Badge tone="blue">گارانتی</Badge>}
                    </span>
                  </Td>
                  <Td>
                    {t.cost ? (
                      <Money value={t.cost} />
                    ) : t.estimate ? (
                      <span className="text-gray-500 dark:text-gray-400">
                        برآورد <Money value={t.estimate} />
                      </span>
                    ) : (
                      "—"
                    )}
                  </Td>
                  <Td>
                    <span className="flex flex-wrap gap-1">
                      {(t.next ?? []).map((to) => (
                        <Button key={to} size="sm" variant="outline" onClick={() => setMoving({ ticket: t, to })}>
                          {serviceStatusText(to)}
                        </Button>
                      ))}
                    </span>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {moving && (
        <MoveDialog
          ticket={moving.ticket}
          to={moving.to}
          onClose={() => setMoving(null)}
          onSaved={onMoved}
        />
      )}
    </Card>
  );
}

const MONTHS_DEFAULT = "18";
const typedMonths = (text: string) => ({ text, reading: readTypedNumber(text) });

function PoliciesCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const list = useQuery(policiesQuery());
  const [item, setItem] = useState<Item | null>(null);
  const [months, setMonths] = useState(typedMonths(MONTHS_DEFAULT));
  const [provider, setProvider] = useState("");
  const ready = item !== null && months.reading.ok && months.reading.value !== null && months.reading.value > 0n;

  const save = () =>
    run("policy", async () => {
      if (!item || !months.reading.ok || months.reading.value === null) return;
      await apiRequest("/x/serial/policies", {
        method: "PUT",
        body: { itemId: item.id, months: Number(months.reading.value), provider: provider.trim() },
      });
      toast("ذخیره شد", "success");
      setItem(null);
      setMonths(typedMonths(MONTHS_DEFAULT));
      setProvider("");
      await invalidateAfterWrite(qc, serialKeys.policies);
    });

  return (
    <Card title="شرایط گارانتی کالاها">
      {can("inventory.items.manage") && (
        <div className="mb-4 grid items-end gap-3 md:grid-cols-4">
          <Field label="کالا">
            <ItemPicker label="کالای گارانتی" value={item} onChange={setItem} />
          </Field>
          <Field label="ماه">
            <NumberInput aria-label="ماه گارانتی" text={months.text} onTextChange={(text, reading) => setMonths({ text, reading })} />
          </Field>
          <Field label="شرکت گارانتی">
            <Input aria-label="شرکت گارانتی" value={provider} onChange={(e) => setProvider(e.target.value)} />
          </Field>
          <Button disabled={!ready} loading={busy === "policy"} onClick={() => void save()}>
            ذخیره
          </Button>
        </div>
      )}
      <ListView query={list} items={list.data} empty={{ title: "شرایطی تعریف نشده", description: "شرایط گارانتی هر کالا را در همین بخش ذخیره کنید." }}>
        {(rows) => (
          <ul className="space-y-1 text-sm">
            {rows.map((p) => (
              <li key={String(p.id)}>
                {`${p.item.name}: ${toPersianDigits(p.months)} ماه `}
                {p.provider ? `— ${p.provider}` : ""}
              </li>
            ))}
          </ul>
        )}
      </ListView>
    </Card>
  );
}

function ExpiringCard() {
  const list = useQuery(expiringQuery());
  return (
    <Card title="گارانتی‌های رو به پایان (۳۰ روز)">
      <ListView query={list} items={list.data} empty={{ title: "موردی نیست" }}>
        {(rows) => (
          <ul className="space-y-1 text-sm">
            {rows.map((w, i) => (
              <li key={w.serialNo + i}>
                <Code>{w.serialNo}</Code>
                {` — ${w.item} — تا ${w.until} (${toPersianDigits(w.daysLeft)} روز)`}
              </li>
            ))}
          </ul>
        )}
      </ListView>
    </Card>
  );
}

export function SerialPage() {
  const toast = useToast();
  const qc = useQueryClient();
  // The serial last scanned, which "پذیرش تعمیر" takes in.
  const [scanned, setScanned] = useState("");
  // The text last looked up and its answer, asked again after a repair file changes.
  const [looked, setLooked] = useState<{ text: string; result: SerialLookup } | null>(null);
  const [intake, setIntake] = useState<string | null>(null);
  usePreloadWhenIdle(IntakeDialog, MoveDialog);

  // Each serial scanned is looked up in turn; the answer shown is the last one's.
  const lookups = useScanQueue(async (text) => {
    setScanned(text);
    try {
      setLooked({ text, result: await apiRequest<SerialLookup>(lookupPath(text)) });
    } catch (error) {
      setLooked(null);
      toast(errorText(error), "error");
    }
  });

  const afterChange = async () => {
    await invalidateAfterWrite(qc, serialKeys.tickets);
    if (looked) await lookups.push(looked.text);
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="سریال، گارانتی و خدمات پس از فروش"
        description="استعلام IMEI/سریال (خرید، فروش، گارانتی، سوابق تعمیر) و پرونده تعمیر با پیامک وضعیت به مشتری"
        actions={<PageAction onClick={() => setIntake(scanned)}>پذیرش تعمیر</PageAction>}
      />
      <Card title="استعلام سریال / IMEI">
        <ScanBox aria-label="سریال یا IMEI" action="استعلام" actionVariant="primary" scans={lookups} />
        {looked && <LookupResult result={looked.result} onIntake={setIntake} />}
      </Card>
      <TicketsCard onMoved={afterChange} onIntake={() => setIntake(scanned)} />
      <div className="grid gap-4 lg:grid-cols-2">
        <PoliciesCard />
        <ExpiringCard />
      </div>
      {intake !== null && <IntakeDialog serial={intake} onClose={() => setIntake(null)} onSaved={afterChange} />}
    </div>
  );
}
