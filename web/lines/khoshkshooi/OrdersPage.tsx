"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  endSearchOnEnter,
  Field,
  Form,
  lazyDialog,
  ListView,
  Money,
  PageAction,
  PageHeader,
  type Stage,
  StageButton,
  StatusBadge,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { serviceRialOrZero, toLatinDigits, toPersianDigits } from "@/framework/value";
import { type DeliveryStep, useDeliveryStep } from "@/shared/settlement";
import { dayText, type LaundryOrder, type LaundryPiece, muted } from "./model";
import { advanceLaundryOrder, deliverLaundrySettlement, laundryOrdersQuery } from "./queries";

export type { LaundryPiece, LaundryOrder, LaundryQuote } from "./model";

// The dialogs come once the page is idle, or when first opened.
const IntakeDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.IntakeDialog));
const TagsDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.TagsDialog));
const DamageDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.DamageDialog));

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

export function OrdersPage() {
  const { can } = useSession();
  const [typed, setTyped] = useState("");
  const [tag, setTag] = useState("");
  const list = useQuery(laundryOrdersQuery(tag));
  const delivery = useDeliveryStep();
  const [intake, setIntake] = useState(false);
  const [tagsOf, setTagsOf] = useState<LaundryOrder | null>(null);
  const [damageOf, setDamageOf] = useState<LaundryPiece | null>(null);
  const acting = can("sales.invoice.create");
  const voiding = can("sales.void");
  usePreloadWhenIdle(IntakeDialog, TagsDialog, DamageDialog);

  const find = () => setTag(foldTag(typed));

  return (
    <div className="space-y-4">
      <PageHeader
        title="پذیرش و تحویل"
        description="برچسب هر قطعه، فوری و لکه‌بری، پیامک آماده‌بودن"
        actions={
          acting && (
            <PageAction onClick={() => setIntake(true)}>
              <Plus className="size-4" aria-hidden />
              پذیرش
            </PageAction>
          )
        }
      />
      <Form
        className="flex flex-wrap items-end gap-2"
        onSubmit={(e) => {
          e.preventDefault();
          find();
        }}
      >
        <Field label="جستجو با برچسب">
          <CodeInput placeholder="1023-02" value={typed} onChange={(e) => setTyped(e.target.value)} onKeyDown={endSearchOnEnter} />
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
      </Form>
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "پذیرشی نیست", action: acting ? { label: "پذیرش", onClick: () => setIntake(true) } : undefined }}>
          {(rows) => (
            <LaundryTable rows={rows} acting={acting} voiding={voiding} delivery={delivery} onTags={setTagsOf} onDamage={setDamageOf} />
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

/** The orders: each piece by its tag with its damage, the due day, the amount and prepayment, the status and its next step. */
function LaundryTable({
  rows,
  acting,
  voiding,
  delivery,
  onTags,
  onDamage,
}: {
  rows: readonly LaundryOrder[];
  acting: boolean;
  voiding: boolean;
  delivery: DeliveryStep;
  onTags: (order: LaundryOrder) => void;
  onDamage: (piece: LaundryPiece) => void;
}) {
  const qc = useQueryClient();
  return (
    <Table>
      <TableHead columns={["شماره", "مشتری", "قطعات", "موعد", "مبلغ", "وضعیت", null]} />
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
                    {serviceRialOrZero(p.damage) > 0n ? (
                      <Badge tone="red">خسارت</Badge>
                    ) : (
                      voiding && (
                        <Button size="sm" variant="ghost" aria-label={`خسارت ${p.tag}`} onClick={() => onDamage(p)}>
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
                {serviceRialOrZero(o.prepaid) > 0n && (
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
                  <Button size="sm" variant="secondary" aria-label={`برچسب‌ها ${n}`} onClick={() => onTags(o)}>
                    برچسب‌ها
                  </Button>
                  {acting && (
                    <StageButton
                      stages={LAUNDRY_STAGES}
                      value={o.status}
                      advance={(to) => advanceLaundryOrder(qc, o.id, to)}
                      number={o.number}
                      delivery={{
                        to: "delivered",
                        step: delivery,
                        write: deliverLaundrySettlement(o.id),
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
  );
}
