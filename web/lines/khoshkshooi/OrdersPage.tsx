"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  endSearchOnEnter,
  Field,
  ListView,
  Money,
  PageHeader,
  StageButton,
  StatusBadge,
  Table,
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
  type Stage,
  Form,
  PageAction,
} from "@/frame/ui";
import { toLatinDigits, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { dayText, type LaundryOrder, type LaundryPiece, muted } from "./model";
import { WRITE_KEYS, laundryOrdersQuery } from "./queries";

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
  const delivery = useDeliveryStep({ invalidate: WRITE_KEYS });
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
