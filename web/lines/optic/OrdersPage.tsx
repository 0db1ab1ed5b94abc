"use client";

import { useRef, useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  DateInput,
  ErrorState,
  Field,
  FormDialog,
  NumberInput,
  ListView,
  Money,
  MoneyInput,
  OPEN_STATUSES,
  PageHeader,
  Select,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  isoDaysFromToday,
  useBusyAction,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { formatIsoJalali, formatJalali, readServiceRial, toPersianDigits } from "@/framework/value";
import { SettleAndPost, sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { firstActive, useTreasuryAccounts } from "@/shared/treasury";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { LineGate } from "@/archetypes/shared/lineKit";
import { OPTIC_LINE } from "./config";
import { OPTIC_ORDERS_KEY, OPTIC_RX_KEY, opticKeys, opticOrdersQuery, savedRxQuery } from "./queries";
import { NEW_RX, RX_RULE, lensHint, prescriptionError, readPrescription, type EyeText, type RxText } from "./rx";

export type OpticStatus = "ordered" | "at-lab" | "received" | "delivered" | "cancelled";

export interface OpticOrder {
  id: string;
  number: string | number;
  createdAt: string;
  customer: { displayName: string };
  rx: { od: string; os: string; pd: string } | null;
  frame: string;
  lens: string;
  lab: string;
  dueDate: string | null;
  balance: string;
  insurerShare: string;
  status: OpticStatus;
  statusLabel: string;
}

export interface SavedRx {
  id: string;
  createdAt: string;
  summary: { od: string; os: string };
}

export { OPTIC_ORDERS_KEY, OPTIC_RX_KEY };

const TONES: Record<OpticStatus, BadgeTone> = {
  ordered: "neutral",
  "at-lab": "amber",
  received: "green",
  delivered: "blue",
  cancelled: "red",
};

const FILTER = { delivered: { label: "تحویل‌شده" }, cancelled: { label: "لغوشده" } };
/** The refusal of a prepayment with no cash box to take it. */
export const NO_CASH_BOX = "صندوق فعالی نیست؛ پیش‌پرداخت نقدی بدون صندوق ثبت نمی‌شود";
const muted = "text-xs text-gray-600 dark:text-gray-400";

export function OrdersPage() {
  return (
    <LineGate line={OPTIC_LINE}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(OPEN_STATUSES);
  const [creating, setCreating] = useState(false);
  const [delivering, setDelivering] = useState<OpticOrder | null>(null);
  const list = useQuery(opticOrdersQuery(status));
  // Only an order whose balance reads is offered the delivery; it is never collected as 0.
  const deliveringTotal = delivering ? readServiceRial(delivering.balance) : null;

  const move = (o: OpticOrder, to: OpticStatus) =>
    run(`${to}-${o.id}`, async () => {
      try {
        await apiRequest(statusPath(o), { method: "POST", body: { to } });
        toast(to === "received" ? "دریافت از لابراتوار ثبت و پیامک ارسال شد" : "وضعیت سفارش به‌روز شد", "success");
        await invalidateAfterWrite(qc, opticKeys.orders);
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  const action = (o: OpticOrder, to: OpticStatus, label: string) => (
    <Button size="sm" variant={to === "cancelled" ? "ghost" : "secondary"} loading={busy === `${to}-${o.id}`} disabled={busy !== null} onClick={() => void move(o, to)}>
      {label}
    </Button>
  );

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش عینک"
        description="نسخه چشم، سفارش فریم و عدسی به لابراتوار، پیامک آماده بودن و تحویل"
        actions={
          can("sales.invoice.create") && (
            <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              سفارش جدید
            </Button>
          )
        }
      />
      <Card actions={<StatusFilter map={FILTER} value={status} onChange={setStatus} openLabel="باز" />}>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>سفارش</Th>
                  <Th>مشتری</Th>
                  <Th>نسخه</Th>
                  <Th>فریم و عدسی</Th>
                  <Th>موعد</Th>
                  <Th>مانده</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((o) => (
                  <tr key={o.id}>
                    <Td>
                      <div>{toPersianDigits(o.number)}</div>
                      <div className={muted}>{formatJalali(o.createdAt, "MM/dd")}</div>
                    </Td>
                    <Td>{o.customer.displayName}</Td>
                    <Td>
                      {o.rx && (
                        <div dir="ltr" className="text-xs">
                          <div>{`OD ${o.rx.od}`}</div>
                          <div>{`OS ${o.rx.os}`}</div>
                          <div>{`PD ${o.rx.pd}`}</div>
                        </div>
                      )}
                    </Td>
                    <Td>
                      <div>{o.frame}</div>
                      <div>{o.lens}</div>
                      {o.lab && <div className={muted}>{`لابراتوار: ${o.lab}`}</div>}
                    </Td>
                    <Td>{o.dueDate ? formatIsoJalali(o.dueDate, "MM/dd") : "—"}</Td>
                    <Td>
                      <Money value={o.balance} />
                      {o.insurerShare !== "0" && (
                        <div className={muted}>
                          بیمه <Money value={o.insurerShare} />
                        </div>
                      )}
                    </Td>
                    <Td>
                      <StatusBadge map={{ [o.status]: { label: o.statusLabel, tone: TONES[o.status] ?? "neutral" } }} value={o.status} />
                    </Td>
                    <Td>
                      {can("sales.invoice.create") && (
                        <div className="flex gap-2">
                          {o.status === "ordered" && action(o, "at-lab", "ارسال به لابراتوار")}
                          {o.status === "at-lab" && action(o, "received", "دریافت از لابراتوار")}
                          {(o.status === "ordered" || o.status === "at-lab") && action(o, "cancelled", "لغو")}
                          {o.status === "received" && readServiceRial(o.balance) !== null && (
                            <Button size="sm" onClick={() => setDelivering(o)}>
                              تحویل
                            </Button>
                          )}
                          {o.status === "received" && readServiceRial(o.balance) === null && (
                            <ErrorState message="مانده این سفارش از سرویس خوانا نیست" onRetry={() => void list.refetch()} />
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
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
      {delivering && deliveringTotal !== null && (
        <SettleAndPost
          key={delivering.id}
          open
          onClose={() => setDelivering(null)}
          total={deliveringTotal}
          allowCredit
          title={`تحویل سفارش ${toPersianDigits(delivering.number)} — دریافت مانده`}
          path={statusPath(delivering)}
          body={{ to: "delivered" }}
          member="payments"
          success="عینک تحویل شد"
          invalidate={[opticKeys.orders]}
        />
      )}
    </div>
  );
}

const statusPath = (o: OpticOrder) => `/optic/orders/${encodeURIComponent(o.id)}/status`;

/** A prescription stored for a customer, kept so a retried order reuses it. */
interface StoredRx {
  personId: string;
  rx: string;
  id: string;
}

function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const treasury = useTreasuryAccounts();
  const [person, setPerson] = useState<Person | null>(null);
  const [rxChoice, setRxChoice] = useState("");
  const [rx, setRx] = useState<RxText>(NEW_RX);
  const [frame, setFrame] = useState<Item | null>(null);
  const [lens, setLens] = useState<Item | null>(null);
  const [lab, setLab] = useState<Person | null>(null);
  const [labCost, setLabCost] = useState<bigint | null>(null);
  const [dueDate, setDueDate] = useState<string | null>(() => isoDaysFromToday(5));
  const [prepay, setPrepay] = useState<bigint | null>(null);
  const [insurer, setInsurer] = useState<Person | null>(null);
  const [share, setShare] = useState<bigint | null>(null);
  const stored = useRef<StoredRx | null>(null);

  const saved = useQuery({ ...savedRxQuery(person?.id), enabled: person !== null });
  const isNew = rxChoice === "";
  const rxError = isNew ? prescriptionError(rx) : null;
  const ready = person !== null && rxError === null && (frame !== null || lens !== null) && dueDate !== null;

  const choosePerson = (p: Person | null) => {
    setPerson(p);
    setRxChoice("");
  };
  const setEye = (eye: "od" | "os", field: keyof EyeText, text: string) =>
    setRx((r) => ({ ...r, [eye]: { ...r[eye], [field]: text } }));

  const submit = async () => {
    if (!ready || !person) return false;
    const paid = prepay ?? 0n;
    const box = firstActive(treasury.boxes);
    if (paid > 0n && !box) {
      toast(NO_CASH_BOX, "error");
      return false;
    }
    let rxId: string | null = isNew ? null : rxChoice;
    if (isNew) {
      const prescription = readPrescription(rx);
      const text = JSON.stringify(prescription);
      const personId = String(person.id);
      // The same prescription stored by an earlier attempt is reused, so a retried order carries the same body and key.
      if (stored.current?.personId !== personId || stored.current.rx !== text) {
        const answer = await apiRequest<{ id: string }>(`/optic/customers/${encodeURIComponent(personId)}/prescriptions`, {
          method: "POST",
          body: { rx: prescription },
        });
        stored.current = { personId, rx: text, id: answer.id };
        void qc.invalidateQueries({ queryKey: opticKeys.prescriptions(person.id) });
      }
      rxId = stored.current.id;
    }
    const body = {
      personId: person.id,
      rxId,
      frameItemId: frame?.id ?? null,
      lensItemId: lens?.id ?? null,
      labId: lab?.id ?? null,
      labCost: labCost === null ? null : labCost.toString(),
      dueDate,
      insurerId: insurer?.id ?? null,
      insurerShare: insurer && share !== null ? share.toString() : null,
      payments: paid > 0n && box ? [{ method: "cash", amount: paid.toString(), cashBoxId: box.id }] : [],
    };
    const answer = await submission.attempt({ path: "/optic/orders", body }, sendKeyed);
    toast(`سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`, "success");
    await invalidateAfterWrite(qc, opticKeys.orders);
  };

  return (
    <FormDialog open onClose={onClose} title="سفارش عینک جدید" wide submitLabel="ثبت سفارش" submitDisabled={!ready} onSubmit={submit} successMessage={null}>
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={choosePerson} placeholder="جستجوی مشتری…" />
        </Field>
        {person && (
          <Field label="نسخه">
            <Select value={rxChoice} onChange={(e) => setRxChoice(e.target.value)}>
              <option value="">نسخه جدید</option>
              {saved.data?.map((s) => (
                <option key={s.id} value={s.id}>
                  {`${formatJalali(s.createdAt, "yyyy/MM/dd")} — OD ${s.summary.od} | OS ${s.summary.os}`}
                </option>
              ))}
            </Select>
          </Field>
        )}
      </div>
      {isNew && (
        <div className="mt-3 space-y-2">
          {(["od", "os"] as const).map((eye) => (
            <div key={eye} className="grid grid-cols-5 items-end gap-2">
              <span className="text-sm font-medium">{eye === "od" ? "OD (راست)" : "OS (چپ)"}</span>
              {(["sph", "cyl", "axis", "add"] as const).map((f) => (
                <Field key={f} label={`${f.toUpperCase()} ${eye.toUpperCase()}`}>
                  <NumberInput dir="ltr" rule={RX_RULE} text={rx[eye][f]} onTextChange={(text) => setEye(eye, f, text)} />
                </Field>
              ))}
            </div>
          ))}
          <div className="flex items-end gap-3">
            <Field label="PD">
              <NumberInput dir="ltr" rule={RX_RULE} text={rx.pd} onTextChange={(pd) => setRx((r) => ({ ...r, pd }))} />
            </Field>
            {rxError ? (
              <p role="alert" className="text-sm text-red-600 dark:text-red-400">
                {rxError}
              </p>
            ) : (
              <p role="status" className="text-sm text-gray-600 dark:text-gray-400">
                {lensHint(rx)}
              </p>
            )}
          </div>
        </div>
      )}
      <div className="mt-3 grid gap-3 sm:grid-cols-2">
        <Field label="فریم">
          <ItemPicker label="فریم" value={frame} onChange={setFrame} placeholder="جستجوی فریم…" />
        </Field>
        <Field label="عدسی">
          <ItemPicker label="عدسی" value={lens} onChange={setLens} placeholder="جستجوی عدسی…" />
        </Field>
        <Field label="لابراتوار">
          <PersonPicker label="لابراتوار" role="supplier" value={lab} onChange={setLab} placeholder="لابراتوار…" />
        </Field>
        <Field label="هزینه لابراتوار">
          <MoneyInput value={labCost} onValueChange={setLabCost} />
        </Field>
        <Field label="موعد تحویل">
          <DateInput value={dueDate} onValueChange={setDueDate} />
        </Field>
        <Field label="پیش‌پرداخت نقدی">
          <MoneyInput value={prepay} onValueChange={setPrepay} />
        </Field>
        <Field label="بیمه تکمیلی (اختیاری)">
          <PersonPicker label="بیمه تکمیلی (اختیاری)" value={insurer} onChange={setInsurer} placeholder="بیمه‌گر…" />
        </Field>
        {insurer && (
          <Field label="سهم بیمه">
            <MoneyInput value={share} onValueChange={setShare} />
          </Field>
        )}
      </div>
    </FormDialog>
  );
}
