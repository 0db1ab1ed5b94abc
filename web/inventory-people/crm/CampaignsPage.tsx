"use client";

import { useState } from "react";
import { keepPreviousData, useQuery, useQueryClient, type UseQueryResult } from "@tanstack/react-query";
import { useSearchParams } from "next/navigation";
import { Badge, ScopeAction, Card, Check, cn, Field, Input, ListView, NumberInput, PageHeader, RefusalScope, Table, Td, Textarea, useBusyAction, useRefusalScope, QueryError, TableHead } from "@/frame/ui";
import { formatJalali, toggleInList, toPersianDigits } from "@/framework/value";
import { audienceOf, messageParts, SEGMENT_LABELS, type Campaign, type Surveys } from "./model";
import { campaignPreviewQuery, campaignsQuery, sendCampaign, surveysQuery, type CampaignPreview } from "./queries";

export { CAMPAIGNS_KEY, SURVEYS_KEY, SEGMENT_LABELS, audienceOf, messageParts, type Audience, type Campaign, type Surveys } from "./model";

const oneDecimal = (n: number) => toPersianDigits(n.toFixed(1)).replace(".", "٫");

export function CampaignsPage() {
  const first = useSearchParams().get("segment");
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const form = useAudienceForm(first && first in SEGMENT_LABELS ? [first] : []);
  const [name, setName] = useState("");
  const [text, setText] = useState("{name} عزیز، ");
  const { audience } = form;
  const preview = useQuery({ ...campaignPreviewQuery(audience), placeholderData: keepPreviousData });
  const loading = preview.isFetching || preview.isPlaceholderData || !preview.data;
  const count = loading ? 0 : preview.data!.count;
  const campaigns = useQuery(campaignsQuery());
  const surveys = useQuery(surveysQuery());
  const canSend = name.trim() !== "" && text.trim().length >= 5 && count > 0;
  // The message goes to the audience chosen in its own card: a box there that refuses holds the sending back.
  const audienceRefusals = useRefusalScope();

  const send = () => {
    if (!canSend || !window.confirm(`پیامک برای ${toPersianDigits(count)} نفر ارسال شود؟`)) return;
    void run("send", async () => {
      const a = await sendCampaign(qc, { name: name.trim(), audience, text });
      return `${toPersianDigits(a?.sent ?? 0)} پیامک ارسال شد`;
    });
  };

  return (
    <div>
      <PageHeader
        title="پیامک هدفمند و نظرسنجی"
        description="ارسال پیامک به بخش‌های RFM، برچسب‌ها، متولدین ماه یا مشتریان غیرفعال (فقط افراد با رضایت دریافت پیامک)"
      />
      <div className="mb-4 grid gap-3 lg:grid-cols-2">
        <RefusalScope scope={audienceRefusals}>
          <AudienceCard form={form} preview={preview} loading={loading} count={count} />
        </RefusalScope>
        <Card title="متن پیامک">
          <div className="grid gap-3">
            <Field label="نام کمپین">
              <Input aria-label="نام کمپین" value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
            <Field label="متن" hint="{name} نام مشتری، {points} امتیاز، {store} نام فروشگاه؛ «لغو۱۱» خودکار اضافه می‌شود">
              <Textarea aria-label="متن" rows={5} value={text} onChange={(e) => setText(e.target.value)} />
            </Field>
            <p className="text-sm text-gray-500 dark:text-gray-400">{`${toPersianDigits(text.length)} نویسه، حدود ${toPersianDigits(messageParts(text))} پیامک برای هر نفر`}</p>
            <ScopeAction loading={busy === "send"} disabled={!canSend} sends={audienceRefusals} onClick={send}>
              ارسال
            </ScopeAction>
          </div>
        </Card>
      </div>
      <SentCampaignsCard campaigns={campaigns} />
      <SurveysCard surveys={surveys} />
    </div>
  );
}

/** The audience's choices, and what the audience they make up is. */
function useAudienceForm(firstSegments: string[]) {
  const [segments, setSegments] = useState<string[]>(() => firstSegments);
  const [tagsText, setTagsText] = useState("");
  const [inactiveText, setInactiveText] = useState("");
  const [minPointsText, setMinPointsText] = useState("");
  const [birthdayMonth, setBirthdayMonth] = useState(false);
  const audience = audienceOf({ segments, tagsText, birthdayMonth, inactiveText, minPointsText });
  return {
    segments,
    setSegments,
    tagsText,
    setTagsText,
    inactiveText,
    setInactiveText,
    minPointsText,
    setMinPointsText,
    birthdayMonth,
    setBirthdayMonth,
    audience,
  };
}

/** Who the campaign goes to (RFM segments, tags, inactivity, points, birthdays), and how many that reaches. */
function AudienceCard({
  form: { segments, setSegments, tagsText, setTagsText, inactiveText, setInactiveText, minPointsText, setMinPointsText, birthdayMonth, setBirthdayMonth },
  preview,
  loading,
  count,
}: {
  form: ReturnType<typeof useAudienceForm>;
  preview: UseQueryResult<CampaignPreview>;
  loading: boolean;
  count: number;
}) {
  const sample = preview.data?.sample ?? [];
  return (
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
        <Check label="متولدین این ماه" checked={birthdayMonth} onCheckedChange={setBirthdayMonth} />
      </div>
      <p className="mt-3 font-bold" data-testid="audience-count">
        تعداد مخاطب: {preview.isError && !preview.isFetching ? "—" : loading ? "…" : toPersianDigits(count)}
        {!loading && sample.length > 0 && ` (${sample.slice(0, 3).map((x) => x.name).join("، ")}…)`}
      </p>
      {/* A failed count is said, never left as "…"; while its retry runs the count's "…" stands in, so QueryError alone does not serve. */}
      {preview.isError && !preview.isFetching && <QueryError query={preview} />}
    </Card>
  );
}

/** The campaigns sent, with their reach and failures. */
function SentCampaignsCard({ campaigns }: { campaigns: UseQueryResult<Campaign[]> }) {
  return (
    <Card title="کمپین‌های ارسال‌شده" className="mb-4">
      <ListView query={campaigns} items={campaigns.data} empty={{ title: "هنوز کمپینی ارسال نشده", description: "مخاطبان را انتخاب و پیامک را در «متن پیامک» ارسال کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["نام", "تاریخ", "مخاطب", "ارسال", "خطا"]} />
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
  );
}

/** The after-sale surveys: their counts, average and satisfaction index, and each answer. */
function SurveysCard({ surveys }: { surveys: UseQueryResult<Surveys> }) {
  const s = surveys.data;
  return (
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
  );
}
