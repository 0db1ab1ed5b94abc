"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  ALL_STATUSES,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  useBusyAction,
} from "@/frame/ui";
import { formatJalali, formatMeasure, readPercent, toPersianDigits, type NumberRuleName } from "@/framework/value";
import { sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { LineGate, SettledForm, typedNumberOr } from "@/archetypes/shared/lineKit";
import { BARBARI_LINE } from "./config";
import { waybillsQuery } from "./queries";
import {
  DRIVERS_KEY,
  FREIGHT_TERMS,
  FREIGHT_TERMS_LABEL,
  WAYBILLS_KEY,
  WAYBILL_STATUS,
  freightSplit,
  termsShort,
  type FreightTerms,
  type Waybill,
} from "./model";

const muted = "text-xs text-gray-600 dark:text-gray-400";
/** Every cached list of waybills, whatever its filter, and the drivers' balances. */
const WRITES = [[WAYBILLS_KEY], DRIVERS_KEY];

/** A typed number as the service takes it: empty is 0, unreadable is null. */
const typedNumber = (text: string, rule: NumberRuleName) => typedNumberOr(text, rule, 0) ?? null;

export function WaybillsPage() {
  return (
    <LineGate line={BARBARI_LINE}>
      <Waybills />
    </LineGate>
  );
}

function Waybills() {
  const { can } = useSession();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(ALL_STATUSES);
  const [creating, setCreating] = useState(false);
  const [cancelling, setCancelling] = useState<Waybill | null>(null);
  const list = useQuery(waybillsQuery(status));

  const deliver = (w: Waybill) =>
    run(`deliver-${w.id}`, async () => {
      await apiRequest(`/barbari/waybills/${encodeURIComponent(w.id)}/deliver`, { method: "POST" });
      await invalidateAfterWrite(qc, ...WRITES);
      return "تحویل ثبت شد";
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="بارنامه‌ها"
        description="کرایه، کمیسیون شرکت و سهم راننده؛ پیش‌کرایه و پس‌کرایه"
        actions={
          <>
            <StatusFilter map={WAYBILL_STATUS} value={status} onChange={setStatus} label="وضعیت" />
            {can("sales.invoice.create") && (
              <Button onClick={() => setCreating(true)}>
                <Plus className="size-4" aria-hidden />
                بارنامه
              </Button>
            )}
          </>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "بارنامه‌ای نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>مسیر</Th>
                  <Th>فرستنده / گیرنده</Th>
                  <Th>بار</Th>
                  <Th>راننده</Th>
                  <Th>کرایه</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((w) => (
                  <tr key={w.id}>
                    <Td>
                      <div>{toPersianDigits(w.number)}</div>
                      <div className={muted}>{formatJalali(w.date, "d MMMM")}</div>
                    </Td>
                    <Td>{`${w.origin} ← ${w.destination}`}</Td>
                    <Td>
                      <div>{w.sender}</div>
                      <div className={muted}>{w.receiverName}</div>
                    </Td>
                    <Td>
                      <div>{w.cargo}</div>
                      <div className={muted}>{loadText(w)}</div>
                    </Td>
                    <Td>
                      <div>{w.driver}</div>
                      <div className={muted}>{w.truckPlate}</div>
                    </Td>
                    <Td>
                      <Money value={w.freight} />
                      <div className={muted}>
                        {termsShort(w.terms)}، کمیسیون <Money value={w.commission} />
                      </div>
                    </Td>
                    <Td>
                      <StatusBadge map={WAYBILL_STATUS} value={w.status} />
                    </Td>
                    <Td>
                      {w.status === "issued" && (
                        <div className="flex gap-2">
                          {can("sales.invoice.create") && (
                            <Button size="sm" variant="secondary" loading={busy === `deliver-${w.id}`} disabled={busy !== null} onClick={() => void deliver(w)}>
                              تحویل شد
                            </Button>
                          )}
                          {can("sales.void") && (
                            <Button size="sm" variant="ghost" onClick={() => setCancelling(w)}>
                              ابطال
                            </Button>
                          )}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {creating && <NewWaybillDialog onClose={() => setCreating(false)} />}
      {cancelling && <CancelDialog waybill={cancelling} onClose={() => setCancelling(null)} />}
    </div>
  );
}

function loadText(w: Waybill): string {
  const parts: string[] = [];
  if (Number(w.weightKg)) parts.push(`${formatMeasure(w.weightKg, { grouped: true })} کیلو`);
  if (Number(w.packages)) parts.push(`${toPersianDigits(w.packages)} بسته`);
  return parts.join("، ");
}

function NewWaybillDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const [sender, setSender] = useState<Person | null>(null);
  const [receiverName, setReceiverName] = useState("");
  const [receiverMobile, setReceiverMobile] = useState("");
  const [origin, setOrigin] = useState("");
  const [destination, setDestination] = useState("");
  const [cargo, setCargo] = useState("");
  const [weightText, setWeightText] = useState("");
  const [packagesText, setPackagesText] = useState("");
  const [driver, setDriver] = useState<Person | null>(null);
  const [truckPlate, setTruckPlate] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);
  const [percentText, setPercentText] = useState("10");
  const [terms, setTerms] = useState<FreightTerms>("prepaid");

  const percent = readPercent(percentText);
  const commissionBp = percent.ok ? percent.bp : null;
  const split = freightSplit(freight, commissionBp);
  const weightKg = typedNumber(weightText, "weight");
  const packages = typedNumber(packagesText, "count");
  const filled = (t: string) => t.trim().length >= 2;
  const ready =
    sender !== null &&
    driver !== null &&
    filled(receiverName) &&
    filled(origin) &&
    filled(destination) &&
    filled(cargo) &&
    split !== null &&
    weightKg !== null &&
    packages !== null;

  const body: Record<string, unknown> = {
    senderId: sender?.id,
    receiverName: receiverName.trim(),
    origin: origin.trim(),
    destination: destination.trim(),
    cargo: cargo.trim(),
    weightKg: weightKg ?? 0,
    packages: packages ?? 0,
    driverId: driver?.id,
    truckPlate: truckPlate.trim(),
    freight: freight?.toString(),
    commissionBp,
    terms,
  };
  if (receiverMobile.trim()) body.receiverMobile = receiverMobile.trim();
  const issued = (answer: unknown) => `بارنامه ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} صادر شد`;

  // Postpaid: nothing to settle now; the waybill books the commission and the driver's share under one key, kept across retries.
  const postNow = async () => {
    const answer = await submission.attempt({ path: "/barbari/waybills", body }, sendKeyed);
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };

  return (
    <SettleFormDialog
      title="بارنامه جدید"
      wide
      onClose={onClose}
      submitDisabled={!ready}
      submitLabel={terms === "prepaid" ? "دریافت کرایه و صدور" : "صدور"}
      direct={terms === "postpaid" ? postNow : null}
      successMessage={issued}
      settle={
        freight === null
          ? null
          : {
              total: freight,
              allowCredit: true,
              title: "دریافت کرایه از فرستنده",
              path: "/barbari/waybills",
              body,
              member: "payments",
              success: issued,
              invalidate: WRITES,
            }
      }
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="فرستنده">
          <PersonPicker label="فرستنده" value={sender} onChange={setSender} />
        </Field>
        <Field label="گیرنده">
          <Input aria-label="گیرنده" value={receiverName} onChange={(e) => setReceiverName(e.target.value)} />
        </Field>
        <Field label="موبایل گیرنده">
          <Input aria-label="موبایل گیرنده" dir="ltr" value={receiverMobile} onChange={(e) => setReceiverMobile(e.target.value)} />
        </Field>
        <Field label="مبدأ">
          <Input aria-label="مبدأ" value={origin} onChange={(e) => setOrigin(e.target.value)} />
        </Field>
        <Field label="مقصد">
          <Input aria-label="مقصد" value={destination} onChange={(e) => setDestination(e.target.value)} />
        </Field>
        <Field label="نوع بار">
          <Input aria-label="نوع بار" value={cargo} onChange={(e) => setCargo(e.target.value)} />
        </Field>
        <Field label="وزن (کیلو)">
          <NumberInput aria-label="وزن (کیلو)" rule="weight" text={weightText} onTextChange={setWeightText} />
        </Field>
        <Field label="تعداد بسته">
          <NumberInput aria-label="تعداد بسته" rule="count" text={packagesText} onTextChange={setPackagesText} />
        </Field>
        <Field label="راننده">
          <PersonPicker label="راننده" value={driver} onChange={setDriver} />
        </Field>
        <Field label="پلاک کامیون">
          <Input aria-label="پلاک کامیون" value={truckPlate} onChange={(e) => setTruckPlate(e.target.value)} />
        </Field>
        <Field label="کرایه">
          <MoneyInput aria-label="کرایه" value={freight} onValueChange={setFreight} />
        </Field>
        <Field label="کمیسیون (درصد)">
          <NumberInput aria-label="کمیسیون (درصد)" rule="percent" text={percentText} onTextChange={setPercentText} />
        </Field>
        <Field label="نوع پرداخت">
          <Select aria-label="نوع پرداخت" value={terms} onChange={(e) => setTerms(e.target.value as FreightTerms)}>
            {FREIGHT_TERMS.map((t) => (
              <option key={t} value={t}>
                {FREIGHT_TERMS_LABEL[t]}
              </option>
            ))}
          </Select>
        </Field>
      </div>
      {split && (
        <p className="mt-3 text-sm" role="status">
          کمیسیون شرکت <Money value={split.commission} />، سهم راننده <Money value={split.driverShare} />
          {terms === "postpaid" && " — راننده کرایه را از گیرنده می‌گیرد و کمیسیون را بدهکار می‌شود"}
        </p>
      )}
    </SettleFormDialog>
  );
}

function CancelDialog({ waybill, onClose }: { waybill: Waybill; onClose: () => void }) {
  const qc = useQueryClient();
  const [reason, setReason] = useState("");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ابطال بارنامه ${toPersianDigits(waybill.number)}`}
      submitLabel="ابطال"
      submitDisabled={reason.trim().length < 2}
      successMessage="بارنامه باطل و سند آن برگشت خورد"
      onSubmit={async () => {
        await apiRequest(`/barbari/waybills/${encodeURIComponent(waybill.id)}/cancel`, { method: "POST", body: { reason: reason.trim() } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="علت">
        <Input aria-label="علت" value={reason} onChange={(e) => setReason(e.target.value)} />
      </Field>
    </FormDialog>
  );
}
