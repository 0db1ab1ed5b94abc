"use client";

import { useRef, useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  FormDialog,
  Field,
  Input,
  ListView,
  Money,
  PageHeader,
  StageButton,
  StatusBadge,
  Table,
  Td,
  Th,
  useRowEditor,
  useFormState,
  type Stage,
  ViewDialog,
} from "@/frame/ui";
import { formatJalali, joinParts, toLatinDigits, toPersianDigits } from "@/framework/value";
import { sendKeyed, useDeliveryStep, useMoneySubmission, useQuotedSale } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { LAUNDRY_KEY, laundryOrdersQuery } from "./queries";

export interface LaundryPiece {
  id: string;
  tag: string;
  name: string;
  color: string;
  stain: boolean;
  damage: string;
}

export interface LaundryOrder {
  id: string;
  number: number | string;
  express: boolean;
  customer: string;
  pieces: LaundryPiece[];
  dueAt: string;
  late: boolean;
  total: string;
  prepaid: string;
  remaining: string;
  status: string;
}

export interface LaundryQuote {
  total: string;
  dueAt: string;
}

const WRITE_KEYS = [LAUNDRY_KEY];

export const LAUNDRY_STAGES: readonly Stage[] = [
  { value: "received", label: "پذیرش", tone: "neutral", next: "cleaning", button: "شروع شستشو" },
  { value: "cleaning", label: "در حال شستشو", tone: "blue", next: "ready", button: "آماده شد" },
  { value: "ready", label: "آماده تحویل", tone: "amber", next: "delivered", button: "تحویل" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
  { value: "cancelled", label: "لغو", tone: "neutral" },
];
const STAGE_MAP = Object.fromEntries(LAUNDRY_STAGES.map((s) => [s.value, s]));

/** A tag as searched: trimmed, Persian and Arabic-Indic digits read as Latin. */
export const foldTag = (text: string) => toLatinDigits(text.trim());

const muted = "text-xs text-gray-600 dark:text-gray-400";
const dayText = (iso: string) => formatJalali(new Date(iso), "EEEE d MMMM");

export function OrdersPage() {
  const { can } = useSession();
  const [typed, setTyped] = useState("");
  const [tag, setTag] = useState("");
  const list = useQuery(laundryOrdersQuery(tag));
  const delivery = useDeliveryStep({ invalidate: WRITE_KEYS });
  const [intake, setIntake] = useState(false);
  const [tagsOf, setTagsOf] = useState<LaundryOrder | null>(null);
  const [damageOf, setDamageOf] = useState<LaundryPiece | null>(null);
  const acting = can("sales.invoice.create");
  const voiding = can("sales.void");

  const find = () => setTag(foldTag(typed));

  return (
    <div className="space-y-4">
      <PageHeader
        title="پذیرش و تحویل"
        description="برچسب هر قطعه، فوری و لکه‌بری، پیامک آماده‌بودن"
        actions={
          acting && (
            <Button onClick={() => setIntake(true)}>
              <Plus className="size-4" aria-hidden />
              پذیرش
            </Button>
          )
        }
      />
      <form
        className="flex flex-wrap items-end gap-2"
        onSubmit={(e) => {
          e.preventDefault();
          find();
        }}
      >
        <Field label="جستجو با برچسب">
          <CodeInput placeholder="1023-02" value={typed} onChange={(e) => setTyped(e.target.value)} />
        </Field>
        <Button type="submit" variant="secondary">
          یافتن
        </Button>
        {tag !== "" && (
          <Button
            type="button"
            variant="ghost"
            onClick={() => {
              setTyped("");
              setTag("");
            }}
          >
            همه
          </Button>
        )}
      </form>
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "پذیرشی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>مشتری</Th>
                  <Th>قطعات</Th>
                  <Th>موعد</Th>
                  <Th>مبلغ</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((o) => {
                  const n = toPersianDigits(o.number);
                  return (
                    <tr key={o.id} data-testid={`laundry-${o.number}`}>
                      <Td>
                        {n} {o.express && <Badge tone="red">فوری</Badge>}
                      </Td>
                      <Td>{o.customer}</Td>
                      <Td>
                        {o.pieces.map((p) => (
                          <div key={p.id} className="flex flex-wrap items-center gap-1">
                            <Code>{p.tag}</Code>
                            <span>
                              {p.name}
                              {p.color ? ` (${p.color})` : ""}
                              {p.stain ? "، لکه‌بری" : ""}
                            </span>
                            {rialsOrZero(p.damage) > 0n ? (
                              <Badge tone="red">خسارت</Badge>
                            ) : (
                              voiding && (
                                <Button size="sm" variant="ghost" aria-label={`خسارت ${p.tag}`} onClick={() => setDamageOf(p)}>
                                  خسارت
                                </Button>
                              )
                            )}
                          </div>
                        ))}
                      </Td>
                      <Td>
                        {dayText(o.dueAt)} {o.late && <Badge tone="red">دیرکرد</Badge>}
                      </Td>
                      <Td>
                        <Money value={o.total} />
                        {rialsOrZero(o.prepaid) > 0n && (
                          <div className={muted}>
                            {"پیش‌پرداخت "}
                            <Money value={o.prepaid} />
                          </div>
                        )}
                      </Td>
                      <Td>
                        <StatusBadge map={STAGE_MAP} value={o.status} />
                      </Td>
                      <Td>
                        <div className="flex flex-wrap gap-2">
                          <Button size="sm" variant="secondary" aria-label={`برچسب‌ها ${n}`} onClick={() => setTagsOf(o)}>
                            برچسب‌ها
                          </Button>
                          {acting && (
                            <StageButton
                              stages={LAUNDRY_STAGES}
                              value={o.status}
                              path={`/khoshkshooi/orders/${o.id}/status`}
                              number={o.number}
                              invalidate={WRITE_KEYS}
                              delivery={{
                                to: "delivered",
                                step: delivery,
                                remaining: o.remaining,
                                title: "تحویل پذیرش " + n,
                              }}
                            />
                          )}
                        </div>
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {intake && <IntakeDialog onClose={() => setIntake(false)} />}
      {tagsOf && <TagsDialog order={tagsOf} onClose={() => setTagsOf(null)} />}
      {damageOf && <DamageDialog piece={damageOf} onClose={() => setDamageOf(null)} />}
    </div>
  );
}

function TagsDialog({ order, onClose }: { order: LaundryOrder; onClose: () => void }) {
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={"برچسب‌های پذیرش " + toPersianDigits(order.number)}
      actions={[{ label: "چاپ برچسب‌ها", onClick: () => window.print() }]}
      closeLabel="انصراف"
    >
      <div className="print-area grid gap-3 sm:grid-cols-2">
        {order.pieces.map((p) => (
          <div key={p.id} className="rounded-lg border border-gray-300 p-3 text-center dark:border-gray-600" data-testid="laundry-tag">
            <div className="font-mono text-2xl font-bold">
              <Code>{p.tag}</Code>
            </div>
            <div className="text-sm">{joinParts([p.name, ...(p.color ? [p.color] : [])])}</div>
            <div className={muted}>{order.customer}</div>
          </div>
        ))}
      </div>
    </ViewDialog>
  );
}

interface PieceRow {
  item: Item | null;
  color: string;
  note: string;
  stain: boolean;
}

const emptyPiece = (): PieceRow => ({ item: null, color: "", note: "", stain: false });
const hasService = (r: PieceRow) => r.item !== null;

function IntakeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [express, setExpress] = useState(false);
  // Any edit of a row prices another intake, even one of a row not sent yet.
  const dropQuote = useRef<() => void>(() => {});
  const rows = useRowEditor<PieceRow>({ empty: emptyPiece, isValid: hasService, onChange: () => dropQuote.current() });

  const intakeBody = {
    personId: person?.id ?? "",
    express,
    pieces: rows.valid.map((r) => ({
      itemId: r.item?.id ?? "",
      ...(r.color.trim() ? { color: r.color.trim() } : {}),
      ...(r.note.trim() ? { note: r.note.trim() } : {}),
      stain: r.stain,
    })),
  };
  const registered = (answer: unknown) => {
    const a = (answer ?? {}) as { number?: unknown; tags?: unknown };
    const tags = Array.isArray(a.tags) ? a.tags.map(String).join("، ") : "";
    return `پذیرش ${toPersianDigits(a.number ?? "")} ثبت شد — برچسب‌ها: ${tags}`;
  };
  const sale = useQuotedSale<LaundryQuote>({
    inputs: intakeBody,
    quote: () => apiRequest<LaundryQuote>("/khoshkshooi/orders/quote", { method: "POST", body: intakeBody }),
    amount: (q) => q.total,
    allowCredit: false,
    member: "prepay",
    mode: false,
    sale: () => ({ path: "/khoshkshooi/orders", body: intakeBody }),
    title: "پیش‌پرداخت خشکشویی",
    success: registered,
    invalidate: WRITE_KEYS,
    closeOnFailure: true,
    onSold: onClose,
  });
  dropQuote.current = sale.drop;
  const quotable = person !== null && intakeBody.pieces.length > 0;
  const quoted = quotable && sale.quote !== null;

  const registerOnDelivery = async () => {
    if (!quoted) return false;
    const answer = await apiRequest("/khoshkshooi/orders", { method: "POST", body: intakeBody });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
    return answer;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="پذیرش لباس"
        submitLabel="پیش‌پرداخت و ثبت"
        submitDisabled={!quoted}
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[
          { label: "محاسبه", disabled: !quotable, loading: sale.quoting, onClick: () => void sale.ask() },
          { label: "ثبت (پرداخت در تحویل)", disabled: !quoted, onSubmit: registerOnDelivery, successMessage: registered },
        ]}
      >
        <div className="flex flex-wrap items-end gap-3">
          <Field label="مشتری" className="min-w-64 flex-1">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <label className="flex items-center gap-2 pb-2 text-sm">
            <input type="checkbox" checked={express} onChange={(e) => setExpress(e.target.checked)} />
            فوری
          </label>
        </div>
        <div className="mt-3 space-y-2">
          {rows.rows.map((row, i) => {
            const n = toPersianDigits(i + 1);
            return (
              <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2" data-testid={`piece-${i + 1}`}>
                <Field label="نوع لباس/خدمت" className="min-w-56 flex-1">
                  <ItemPicker label={`خدمت ${n}`} kind="service" value={row.item} onChange={(item) => rows.update(i, { item })} />
                </Field>
                <Field label="رنگ">
                  <Input aria-label={`رنگ ${n}`} value={row.color} onChange={(e) => rows.update(i, { color: e.target.value })} />
                </Field>
                <Field label="یادداشت">
                  <Input aria-label={`یادداشت ${n}`} value={row.note} onChange={(e) => rows.update(i, { note: e.target.value })} />
                </Field>
                <label className="flex items-center gap-2 pb-2 text-sm">
                  <input
                    type="checkbox"
                    aria-label={`لکه‌بری ${n}`}
                    checked={row.stain}
                    onChange={(e) => rows.update(i, { stain: e.target.checked })}
                  />
                  لکه‌بری
                </label>
                <Button variant="ghost" aria-label={`حذف قطعه ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </div>
            );
          })}
          <Button variant="secondary" size="sm" onClick={rows.add}>
            <Plus className="size-4" aria-hidden />
            قطعه
          </Button>
        </div>
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="laundry-quote">
            {"مبلغ "}
            <Money value={sale.quote.total} />
            {"، تحویل " + dayText(sale.quote.dueAt)}
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}

function DamageDialog({ piece, onClose }: { piece: LaundryPiece; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState({ amount: null as bigint | null, note: "" });
  const { amount, note } = form.values;
  const ready = amount !== null && amount > 0n && note.trim().length >= 2;

  return (
    <FormDialog
      open
      onClose={onClose}
      title={
        <>
          {"خسارت قطعه "}
          <Code>{piece.tag}</Code>
          {" — " + piece.name}
        </>
      }
      submitLabel="ثبت خسارت"
      submitDisabled={!ready}
      successMessage="خسارت به حساب مشتری منظور شد"
      form={form}
      fields={[
        { kind: "money", name: "amount", label: "مبلغ خسارت" },
        { kind: "text", name: "note", label: "شرح" },
      ]}
      onSubmit={async () => {
        if (!ready) return false;
        // The compensation is credited to the customer: one key for this entry, kept across retries.
        await submission.attempt(
          { path: `/khoshkshooi/pieces/${piece.id}/damage`, body: { amount: amount.toString(), note: note.trim() } },
          sendKeyed,
        );
        await invalidateAfterWrite(qc, ...WRITE_KEYS);
      }}
    />
  );
}
