"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { NumberInput } from "@/frame/inputs";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  Input,
  LoadingState,
  PageHeader,
  Table,
  Td,
  TableHead,
  useBusyAction,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { formatIsoJalali, formatMeasure, readCount, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { LABANIAT_EXPIRY_KEY, labaniatExpiryQuery } from "./queries";

export type ExpiryState = "expired" | "today" | "soon" | "ok" | "none";

/** A batch in stock with its expiry and whether it may still go back to its distributor. */
export interface ExpiryRow {
  batchId: string;
  itemId: string;
  item: string;
  batchNo: string;
  expiryDate?: IsoDate | null;
  daysLeft?: number | null;
  qty: number | string;
  supplierId: string;
  supplier?: string | null;
  state: ExpiryState;
  stateLabel: string;
  returnable: boolean;
}

export interface ExpirySettings {
  soonDays: number;
  returnWindowDays: number;
}

export interface ExpiryBoard {
  rows: ExpiryRow[];
  settings: ExpirySettings;
}

export { LABANIAT_EXPIRY_KEY } from "./queries";

const STATE_TONE: Record<ExpiryState, BadgeTone> = { expired: "red", today: "red", soon: "amber", ok: "green", none: "neutral" };

/** A write-off quantity: digits folded, "٫" and "/" as the point; a "," makes it no number. */
const WASTE_QTY = { decimals: 6, slashDecimal: true, grouping: false } as const;
/** The settings' day counts: whole numbers, empty 0. */
const readDays = (text: string) => readCount(text, { min: 0, empty: 0 });

const daysText = (daysLeft: number) =>
  daysLeft < 0 ? `${toPersianDigits(-daysLeft)} روز گذشته` : `${toPersianDigits(daysLeft)} روز مانده`;

export function ExpiryPage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [ticked, setTicked] = useState<ReadonlySet<string>>(new Set());
  const [wasting, setWasting] = useState<ExpiryRow | null>(null);
  const [setting, setSetting] = useState(false);
  const board = useQuery(labaniatExpiryQuery());

  const rows = board.data?.rows ?? [];
  const chosen = rows.filter((r) => r.returnable && ticked.has(r.batchId));
  const suppliers = new Set(chosen.map((r) => r.supplierId));
  const canReturn = can("purchase.invoice.create") && chosen.length > 0 && suppliers.size === 1;

  const afterWrite = async () => {
    setTicked(new Set());
    await invalidateAfterWrite(qc, LABANIAT_EXPIRY_KEY);
  };

  const toggle = (batchId: string) =>
    setTicked((held) => {
      const next = new Set(held);
      if (next.has(batchId)) next.delete(batchId);
      else next.add(batchId);
      return next;
    });

  const sendReturn = () =>
    run("return", async () => {
      const answer = await apiRequest<{ number: number | string }>("/labaniat/returns", {
        method: "POST",
        body: {
          supplierId: chosen[0].supplierId,
          lines: chosen.map((r) => ({ itemId: r.itemId, batchNo: r.batchNo, qty: r.qty })),
        },
      });
      toast(`فاکتور مرجوعی ${toPersianDigits(answer.number)} صادر شد`, "success");
      await afterWrite();
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="انقضا و مرجوعی"
        description="بچ‌های موجود به ترتیب تاریخ انقضا؛ مرجوعی به پخش با قیمت خرید همان بچ و ضایعات بچ‌های خارج از مهلت"
        actions={
          <>
            {board.data && can("settings.manage") && (
              <Button variant="ghost" onClick={() => setSetting(true)}>
                تنظیمات
              </Button>
            )}
            <Button disabled={!canReturn} loading={busy === "return"} onClick={() => void sendReturn()}>
              {chosen.length > 0 ? `مرجوعی به پخش (${toPersianDigits(chosen.length)})` : "مرجوعی به پخش"}
            </Button>
          </>
        }
      />
      <Card>
        {board.isError && board.fetchStatus !== "fetching" ? (
          <ErrorState error={board.error} onRetry={() => void board.refetch()} />
        ) : !board.data ? (
          <LoadingState />
        ) : rows.length === 0 ? (
          <EmptyState title="بچ موجودی نیست" description="هنگام خرید شماره بچ و تاریخ انقضا را وارد کنید." action={{ label: "فاکتور خرید", href: "/invoice?type=purchase" }} />
        ) : (
          <>
            {suppliers.size > 1 && (
              <p className="mb-2 text-sm text-amber-700 dark:text-amber-400">برای هر پخش جداگانه مرجوعی بزنید.</p>
            )}
            <Table>
              <TableHead columns={["", "کالا", "بچ", "انقضا", "موجودی", "پخش", "وضعیت", ""]} />
              <tbody>
                {rows.map((r) => (
                  <tr key={r.batchId}>
                    <Td>
                      {r.returnable && (
                        <input
                          type="checkbox"
                          aria-label={`انتخاب ${r.item} بچ ${r.batchNo}`}
                          checked={ticked.has(r.batchId)}
                          onChange={() => toggle(r.batchId)}
                        />
                      )}
                    </Td>
                    <Td>{r.item}</Td>
                    <Td>
                      <Code>{r.batchNo}</Code>
                    </Td>
                    <Td>
                      <div>{r.expiryDate ? formatIsoJalali(r.expiryDate) : "—"}</div>
                      {r.daysLeft !== undefined && r.daysLeft !== null && (
                        <div className="text-xs text-gray-500 dark:text-gray-400">{daysText(r.daysLeft)}</div>
                      )}
                    </Td>
                    <Td>{formatMeasure(r.qty, { maxDecimals: 3, grouped: true })}</Td>
                    <Td>{r.supplier || "—"}</Td>
                    <Td>
                      <Badge tone={STATE_TONE[r.state] ?? "neutral"}>{r.stateLabel}</Badge>
                    </Td>
                    <Td>
                      {(r.state === "expired" || r.state === "today") && can("inventory.docs.create") && (
                        <Button variant="ghost" size="sm" aria-label={`ضایعات ${r.item} بچ ${r.batchNo}`} onClick={() => setWasting(r)}>
                          ضایعات
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          </>
        )}
      </Card>
      {wasting && <WriteOffDialog row={wasting} onClose={() => setWasting(null)} onDone={afterWrite} />}
      {setting && board.data && (
        <SettingsForm settings={board.data.settings} onClose={() => setSetting(false)} onDone={afterWrite} />
      )}
    </div>
  );
}

function WriteOffDialog({ row, onClose, onDone }: { row: ExpiryRow; onClose: () => void; onDone: () => Promise<void> }) {
  const [qtyText, setQtyText] = useState(String(row.qty ?? ""));
  const [reason, setReason] = useState("تاریخ‌گذشته");
  const qty = readTypedNumber(qtyText, WASTE_QTY);
  const ready = qty.ok && qty.value !== null && qty.value > 0n && reason.trim().length >= 2;

  const save = async () => {
    if (!qty.ok) return false;
    await apiRequest("/labaniat/write-off", {
      method: "POST",
      body: { itemId: row.itemId, batchNo: row.batchNo, qty: qty.text, reason },
    });
    await onDone();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={<>ضایعات {row.item} — بچ <Code>{row.batchNo}</Code></>}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[qtyText.trim() === "" && "مقدار", reason.trim() === "" && "علت"]}
      submitDisabledReason={
        qtyText.trim() !== "" && !(qty.ok && qty.value !== null && qty.value > 0n)
          ? { text: "«مقدار» باید بیشتر از صفر باشد", field: "مقدار ضایعات" }
          : reason.trim().length === 1
            ? { text: "«علت» دست‌کم دو حرف است", field: "علت ضایعات" }
            : undefined
      }
      successMessage="ضایعات ثبت شد"
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label="مقدار">
          <NumberInput aria-label="مقدار ضایعات" rule={WASTE_QTY} text={qtyText} onTextChange={setQtyText} />
        </Field>
        <Field label="علت">
          <Input aria-label="علت ضایعات" value={reason} onChange={(e) => setReason(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

function SettingsForm({
  settings,
  onClose,
  onDone,
}: {
  settings: ExpirySettings;
  onClose: () => void;
  onDone: () => Promise<void>;
}) {
  const [soonText, setSoonText] = useState(String(settings.soonDays ?? ""));
  const [windowText, setWindowText] = useState(String(settings.returnWindowDays ?? ""));
  const soon = readDays(soonText);
  const window = readDays(windowText);

  const save = async () => {
    if (!soon.ok || !window.ok) return false;
    await apiRequest("/labaniat/settings", {
      method: "PUT",
      body: { soonDays: soon.value, returnWindowDays: window.value },
    });
    await onDone();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تنظیمات انقضا"
      submitDisabled={!soon.ok || !window.ok}
      submitDisabledReason="روزها را اصلاح کنید"
      successMessage="تنظیمات ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label="نزدیک انقضا (روز)">
          <NumberInput aria-label="روز نزدیک انقضا" text={soonText} onTextChange={setSoonText} />
        </Field>
        <Field label="مهلت مرجوعی پس از انقضا (روز)">
          <NumberInput aria-label="مهلت مرجوعی" text={windowText} onTextChange={setWindowText} />
        </Field>
      </div>
    </FormDialog>
  );
}
