"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  DateInput,
  QueryError,
  Field,
  ListView,
  EmptyState,
  Money,
  PageHeader,
  Table,
  Td,
  jalaliText,
  todayIso,
  useToast,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { formatMoney, toPersianDigits } from "@/framework/value";
import {
  PostedActions,
  PostedBadge,
  ReportBody,
  latestFinal,
  toAmount,
  useCurrencies,
  useFiscalYearQuery,
  type Currency,
} from "@/shared/account-lookups";
import { voucherHref } from "@/accounting/vouchers";
import type { FxPosition, FxRevaluation } from "./model";
import { fxPositionReport, fxRevaluationsQuery, postRevaluation, reverseRevaluation } from "./queries";

export type { FxPosition, FxRevaluation } from "./model";

// The currency forms come once the page is idle, or when first opened.
const AddCurrencyDialog = lazyDialog(() => import("./CurrencyDialogs").then((m) => m.AddCurrencyDialog));
const RateDialog = lazyDialog(() => import("./CurrencyDialogs").then((m) => m.RateDialog));

/**
 * A foreign balance in hundredths as shown: a minus below zero, the whole
 * units grouped with "٬" and, only when the hundredths are not zero, "٫"
 * and their two digits; Persian digits.
 */
export function fxBalanceText(hundredths: number | string | bigint): string {
  const value = typeof hundredths === "bigint" ? hundredths : toAmount(String(hundredths));
  const size = value < 0n ? -value : value;
  const whole = formatMoney(size / 100n);
  const rest = size % 100n;
  return (value < 0n ? "-" : "") + whole + (rest === 0n ? "" : "٫" + toPersianDigits(rest.toString().padStart(2, "0")));
}

/** Foreign currencies, their daily rates, the currency position and revaluation. */
export function CurrencyPage() {
  const { can } = useSession();
  const currencies = useCurrencies();
  const [adding, setAdding] = useState(false);
  const [rating, setRating] = useState<Currency | null>(null);
  usePreloadWhenIdle(AddCurrencyDialog, RateDialog);
  const some = (currencies.data?.length ?? 0) > 0;

  return (
    <div className="space-y-4">
      <PageHeader
        title="ارز و تسعیر"
        description="تعریف ارز و نرخ روز، حساب‌های ارزی (در کدینگ، «حساب ارزی» را انتخاب کنید) و ثبت سود/زیان تسعیر"
        actions={can("accounting.accounts.manage") && <PageAction onClick={() => setAdding(true)}>ارز جدید</PageAction>}
      />
      <Card title="ارزها">
        <ListView
          query={currencies}
          items={currencies.data}
          empty={{
            title: "ارزی تعریف نشده",
            description: "برای حساب بانکی ارزی، بدهی/طلب ارزی به تأمین‌کننده خارجی یا فروش صادراتی، ابتدا ارز را تعریف کنید",
            action: can("accounting.accounts.manage") ? { label: "ارز جدید", onClick: () => setAdding(true) } : undefined,
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["کد", "نام", "آخرین نرخ (ریال)", "تاریخ نرخ", ...(can("accounting.voucher.create") ? [""] : [])]} />
              <tbody>
                {rows.map((c) => (
                  <tr key={c.code}>
                    <Td>
                      <Code>{c.code}</Code>
                    </Td>
                    <Td>{c.name}</Td>
                    <Td>{c.rate ? <Money value={c.rate} /> : <Badge tone="amber">ثبت نشده</Badge>}</Td>
                    <Td>{c.rateDate ? jalaliText(c.rateDate) : "—"}</Td>
                    {can("accounting.voucher.create") && (
                      <Td>
                        <Button size="sm" variant="outline" aria-label={`ثبت نرخ ${c.name}`} onClick={() => setRating(c)}>
                          ثبت نرخ
                        </Button>
                      </Td>
                    )}
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {some && <PositionCard />}
      {some && <RevaluationsCard />}
      {adding && <AddCurrencyDialog onClose={() => setAdding(false)} />}
      {rating && <RateDialog currency={rating} onClose={() => setRating(null)} />}
    </div>
  );
}

function PositionCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const [date, setDate] = useState(todayIso);
  const { busy, run } = useBusyAction();
  const position = useFiscalYearQuery(fxPositionReport, { date });
  const postable = position.data?.rows.some((r) => toAmount(r.diff) !== 0n) ?? false;

  const post = () =>
    run("post", async () => {
      await postRevaluation(qc, { date });
      toast("سند تسعیر ثبت شد", "success");
    });

  return (
    <Card
      title="موقعیت ارزی و تسعیر"
      actions={
        <>
          <Field label="تاریخ تسعیر">
            <DateInput value={date} onValueChange={(v) => v && setDate(v)} />
          </Field>
          {can("accounting.voucher.finalize") && (
            <Button disabled={!postable} loading={busy === "post"} onClick={() => void post()}>
              ثبت سند تسعیر
            </Button>
          )}
        </>
      }
    >
      <ReportBody query={position}>
        {(data) => (data.rows.length === 0 ? <EmptyState title="حساب ارزی دارای مانده نیست" /> : <PositionTable position={data} />)}
      </ReportBody>
    </Card>
  );
}

function PositionTable({ position: data }: { position: FxPosition }) {
  return (
    <>
      {data.missingRates.length > 0 && (
        <p className="mb-2 text-sm text-amber-700 dark:text-amber-400">
          {`نرخ ارز ${data.missingRates.join("، ")} تا این تاریخ ثبت نشده است.`}
        </p>
      )}
      <Table>
        <TableHead columns={["حساب", "تفصیلی", "ارز", "مانده ارزی", "مانده ریالی دفتری", "نرخ", "ریالی به نرخ روز", "سود/زیان تسعیر"]} />
        <tbody>
          {data.rows.map((r) => {
            const diff = toAmount(r.diff);
            return (
              <tr key={`${r.accountId}|${r.detailId ?? ""}|${r.currency}`}>
                <Td>{r.account}</Td>
                <Td>{r.detail || "—"}</Td>
                <Td>
                  <Code>{r.currency}</Code>
                </Td>
                <Td>
                  <span dir="ltr" className="whitespace-nowrap">
                    {fxBalanceText(r.fxBalance)}
                  </span>
                </Td>
                <Td>
                  <Money value={r.bookRial} />
                </Td>
                <Td>{r.rate ? <Money value={r.rate} /> : "—"}</Td>
                <Td>
                  <Money value={r.targetRial} />
                </Td>
                <Td className={diff < 0n ? "text-red-600 dark:text-red-400" : diff > 0n ? "text-green-700 dark:text-green-400" : undefined}>
                  <Money value={r.diff} />
                </Td>
              </tr>
            );
          })}
        </tbody>
      </Table>
      <p className="mt-2 text-sm">
        جمع سود تسعیر: <Money value={data.gain} />، جمع زیان تسعیر: <Money value={data.loss} />
      </p>
    </>
  );
}

function RevaluationsCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const list = useQuery(fxRevaluationsQuery());
  const reversible = latestFinal(list.data);

  const reverse = (r: FxRevaluation) => {
    if (!window.confirm("سند تسعیر برگشت بخورد؟")) return;
    void run(r.id, async () => {
      await reverseRevaluation(qc, r.id);
      toast("تسعیر برگشت خورد", "success");
    });
  };

  // The card is drawn only once there are revaluations (or their read failed): ListView would draw its loading and an empty list.
  if (list.isError) {
    return (
      <Card title="اسناد تسعیر">
        <QueryError query={list} />
      </Card>
    );
  }
  if (!list.data || list.data.length === 0) return null;
  return (
    <Card title="اسناد تسعیر">
      <Table>
        <TableHead columns={["تاریخ", "سود", "زیان", "وضعیت", ""]} />
        <tbody>
          {list.data.map((r) => (
            <tr key={r.id}>
              <Td>{jalaliText(r.date)}</Td>
              <Td>
                <Money value={r.gain} />
              </Td>
              <Td>
                <Money value={r.loss} />
              </Td>
              <Td>
                <PostedBadge status={r.status} />
              </Td>
              <Td>
                <PostedActions
                  voucherHref={r.voucherId ? voucherHref(r.voucherId) : null}
                  reversible={r === reversible && can("accounting.voucher.finalize")}
                  busy={busy === r.id}
                  onReverse={() => reverse(r)}
                />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}
