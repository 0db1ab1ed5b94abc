"use client";

import { useState } from "react";
import { keepPreviousData, useQuery, useQueryClient } from "@tanstack/react-query";
import { useSearchParams } from "next/navigation";
import { apiRequest } from "@/frame/api";
import { Badge, Button, ScopeAction, Card, cn, Field, Input, ListView, NumberInput, PageHeader, Table, Td, Textarea, Th, useBusyAction, QueryError } from "@/frame/ui";
import { formatJalali, readTypedNumber, toggleInList, toPersianDigits } from "@/framework/value";
import { campaignPreviewQuery, campaignsQuery, crmKeys, surveysQuery } from "./queries";

export const CAMPAIGNS_KEY = "crm-campaigns";
export const SURVEYS_KEY = "crm-surveys";

export const SEGMENT_LABELS = Object.freeze({
  champions: "مشتریان طلایی",
  loyal: "وفادار",
  potential: "وفادار بالقوه",
  new: "جدید",
  promising: "امیدوارکننده",
  "need-attention": "نیازمند توجه",
  "at-risk": "در خطر ریزش",
  "cant-lose": "نباید از دست برود",
  hibernating: "خواب‌رفته",
  lost: "از دست رفته",
});

export interface Audience {
  segments?: string[];
  tags?: string[];
  birthdayMonth?: true;
  inactiveDays?: number;
  minPoints?: number;
}

/** A positive whole number typed in a box, else nothing; a refused text counts as nothing. */
function positive(text: string): number | undefined {
  const r = readTypedNumber(text, "count");
  return r.ok && r.value !== null && r.value > 0n ? Number(r.value) : undefined;
}

/** The audience with every member that has no value left out ({} when none has). */
export function audienceOf(f: { segments: readonly string[]; tagsText: string; birthdayMonth: boolean; inactiveText: string; minPointsText: string }): Audience {
  const a: Audience = {};
  if (f.segments.length) a.segments = [...f.segments];
  const tags = f.tagsText
    .split(/[،,]/)
    .map((t) => t.trim())
    .filter(Boolean);
  if (tags.length) a.tags = tags;
  if (f.birthdayMonth) a.birthdayMonth = true;
  const inactive = positive(f.inactiveText);
  if (inactive !== undefined) a.inactiveDays = inactive;
  const min = positive(f.minPointsText);
  if (min !== undefined) a.minPoints = min;
  return a;
}

/** Message parts of a text: its UTF-16 length plus the six of the appended opt-out, by 70. */
export const messageParts = (text: string) => Math.ceil((text.length + 6) / 70);

export interface Campaign {
  id: string;
  name: string;
  text: string;
  sentAt: string | null;
  createdAt: string;
  recipients: number;
  sent: number;
  failed: number;
}
export interface Surveys {
  sent: number;
  answered: number;
  avg: number | null;
  nps: number | null;
  items: { id: string; personName: string; sentAt: string; score: number | null; comment: string | null }[];
}

const oneDecimal = (n: number) => toPersianDigits(n.toFixed(1)).replace(".", "٫");

export function CampaignsPage() {
  const first = useSearchParams().get("segment");
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [segments, setSegments] = useState<string[]>(() => (first && first in SEGMENT_LABELS ? [first] : []));
  const [tagsText, setTagsText] = useState("");
  const [inactiveText, setInactiveText] = useState("");
  const [minPointsText, setMinPointsText] = useState("");
  const [birthdayMonth, setBirthdayMonth] = useState(false);
  const [name, setName] = useState("");
  const [text, setText] = useState("{name} عزیز، ");
  const audience = audienceOf({ segments, tagsText, birthdayMonth, inactiveText, minPointsText });
  const preview = useQuery({ ...campaignPreviewQuery(audience), placeholderData: keepPreviousData });
  const loading = preview.isFetching || preview.isPlaceholderData || !preview.data;
  const count = loading ? 0 : preview.data!.count;
  const campaigns = useQuery(campaignsQuery());
  const surveys = useQuery(surveysQuery());
  const canSend = name.trim() !== "" && text.trim().length >= 5 && count > 0;

  const send = () => {
    if (!canSend || !window.confirm(`پیامک برای ${toPersianDigits(count)} نفر ارسال شود؟`)) return;
    void run("send", async () => {
      const a = await apiRequest<{ sent: number }>("/crm/campaigns", { method: "POST", body: { name: name.trim(), audience, text } });
      await qc.invalidateQueries({ queryKey: crmKeys.campaigns });
      return `${toPersianDigits(a?.sent ?? 0)} پیامک ارسال شد`;
    });
  };

  const sample = preview.data?.sample ?? [];
  const s = surveys.data;
  return (
    <div>
      <PageHeader
        title="پیامک هدفمند و نظرسنجی"
        description="ارسال پیامک به بخش‌های RFM، برچسب‌ها، متولدین ماه یا مشتریان غیرفعال (فقط افراد با رضایت دریافت پیامک)"
      />
      <div className="mb-4 grid gap-3 lg:grid-cols-2">
        <Card title="مخاطبان">
          <div className="mb-3 flex flex-wrap gap-2">
            {Object.entries(SEGMENT_LABELS).map(([key, label]) => (
              <button
                key={key}
                type="button"
                aria-pressed={segments.includes(key)}
                className={cn(
                  "rounded-full border px-3 py-1 text-sm",
                  segments.includes(key) ? "border-blue-600 bg-blue-100 dark:bg-blue-900" : "border-gray-300 dark:border-gray-600",
                )}
                onClick={() => setSegments((cur) => toggleInList(cur, key))}
              >
                {label}
              </button>
            ))}
          </div>
          <div className="grid gap-3">
            <Field label="برچسب‌ها (با ، جدا کنید)">
              <Input aria-label="برچسب‌ها (با ، جدا کنید)" value={tagsText} onChange={(e) => setTagsText(e.target.value)} />
            </Field>
            <Field label="بدون خرید در (روز اخیر)">
              <NumberInput aria-label="بدون خرید در (روز اخیر)" rule="count" text={inactiveText} onTextChange={(t) => setInactiveText(t)} />
            </Field>
            <Field label="حداقل امتیاز باشگاه">
              <NumberInput aria-label="حداقل امتیاز باشگاه" rule="count" text={minPointsText} onTextChange={(t) => setMinPointsText(t)} />
            </Field>
            <label className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={birthdayMonth} onChange={(e) => setBirthdayMonth(e.target.checked)} />
              متولدین این ماه
            </label>
          </div>
          <p className="mt-3 font-bold" data-testid="audience-count">
            تعداد مخاطب: {preview.isError && !preview.isFetching ? "—" : loading ? "…" : toPersianDigits(count)}
            {!loading && sample.length > 0 && ` (${sample.slice(0, 3).map((x) => x.name).join("، ")}…)`}
          </p>
          {/* A failed count is said, never left as "…". */}
          {preview.isError && !preview.isFetching && <QueryError query={preview} />}
        </Card>
        <Card title="متن پیامک">
          <div className="grid gap-3">
            <Field label="نام کمپین">
              <Input aria-label="نام کمپین" value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
            <Field label="متن" hint="{name} نام مشتری، {points} امتیاز، {store} نام فروشگاه؛ «لغو۱۱» خودکار اضافه می‌شود">
              <Textarea aria-label="متن" rows={5} value={text} onChange={(e) => setText(e.target.value)} />
            </Field>
            <p className="text-sm text-gray-500 dark:text-gray-400">{`${toPersianDigits(text.length)} نویسه، حدود ${toPersianDigits(messageParts(text))} پیامک برای هر نفر`}</p>
            <ScopeAction loading={busy === "send"} disabled={!canSend} onClick={send}>
              ارسال
            </ScopeAction>
          </div>
        </Card>
      </div>
      <Card title="کمپین‌های ارسال‌شده" className="mb-4">
        <ListView query={campaigns} items={campaigns.data} empty={{ title: "هنوز کمپینی ارسال نشده", description: "مخاطبان را انتخاب و پیامک را در «متن پیامک» ارسال کنید." }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>نام</Th>
                  <Th>تاریخ</Th>
                  <Th>مخاطب</Th>
                  <Th>ارسال</Th>
                  <Th>خطا</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id}>
                    <Td>
                      <div>{c.name}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">{c.text.slice(0, 60)}</div>
                    </Td>
                    <Td>{formatJalali(c.sentAt ?? c.createdAt, "yyyy/MM/dd HH:mm")}</Td>
                    <Td>{toPersianDigits(c.recipients)}</Td>
                    <Td>{toPersianDigits(c.sent)}</Td>
                    <Td>{toPersianDigits(c.failed)}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      <Card
        title="نظرسنجی بعد از خرید"
        actions={
          s && (
            <span className="text-sm">
              {`ارسال ${toPersianDigits(s.sent)}، پاسخ ${toPersianDigits(s.answered)}`}
              {s.avg !== null && s.avg !== undefined && `، میانگین ${oneDecimal(s.avg)}`}
              {s.nps !== null && s.nps !== undefined && `، شاخص رضایت ${toPersianDigits(s.nps)}`}
            </span>
          )
        }
      >
        <p className="mb-3 text-sm text-gray-500 dark:text-gray-400">
          از صفحه هر فاکتور فروش، دکمه «ارسال نظرسنجی» را بزنید. امتیاز ۱ و ۲ خودکار یک کار پیگیری برای فروشنده می‌سازد.
        </p>
        <ListView query={surveys} items={s?.items} empty={{ title: "نظرسنجی‌ای ارسال نشده" }}>
          {(rows) => (
            <Table>
              <tbody>
                {rows.map((r) => (
                  <tr key={r.id}>
                    <Td>{r.personName}</Td>
                    <Td>{formatJalali(r.sentAt)}</Td>
                    <Td>
                      {r.score === null ? (
                        <Badge>بی‌پاسخ</Badge>
                      ) : (
                        <Badge tone={r.score >= 4 ? "green" : r.score === 3 ? "amber" : "red"}>{`${toPersianDigits(r.score)} از ۵`}</Badge>
                      )}
                    </Td>
                    <Td>{r.comment ?? ""}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
    </div>
  );
}
