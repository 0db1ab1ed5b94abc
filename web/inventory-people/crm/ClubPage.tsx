"use client";

import { useEffect, useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  Field,
  ListView,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  QueryError,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { divRound, formatIsoJalali, formatMoney, groupByFour, readTypedNumber, toPersianDigits } from "@/framework/value";
import { crmKeys, giftCardsQuery, loyaltyMembersQuery, loyaltySettingsQuery } from "./queries";

export { LOYALTY_KEY, GIFT_CARDS_KEY } from "./model";

export interface LoyaltySettings {
  enabled: boolean;
  earnPer: string;
  pointValue: string;
  minRedeem: number;
}
export interface GiftCard {
  id: string;
  code: string;
  amount: string;
  balance: string;
  expiresAt: string | null;
  status: string;
}

export const GIFT_STATUS = Object.freeze({
  active: { label: "فعال", tone: "green" as const },
  used: { label: "مصرف‌شده", tone: "neutral" as const },
  void: { label: "باطل", tone: "amber" as const },
});

/** The return rate in percent, to two decimals: pointValue ÷ max(1, earnPer) × 100, exact. */
export function returnRate(earnPer: bigint, pointValue: bigint): string {
  const per = earnPer < 1n ? 1n : earnPer;
  const hundredths = divRound(pointValue * 10000n, per, "half-up");
  const sign = hundredths < 0n ? "-" : "";
  const abs = hundredths < 0n ? -hundredths : hundredths;
  return `${sign}${abs / 100n}.${String(abs % 100n).padStart(2, "0")}`;
}

/** An active card may be cancelled only while none of it was spent. */
export const giftVoidable = (c: Pick<GiftCard, "status" | "amount" | "balance">) =>
  c.status === "active" && BigInt(c.balance || "0") === BigInt(c.amount || "0");

// The gift card sale comes once the page is idle, or when first opened.
const SaleDialog = lazyDialog(() => import("./ClubDialogs").then((m) => m.SaleDialog));

const grouped = (v: bigint) => formatMoney(v);

function SettingsCard({ manage }: { manage: boolean }) {
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const q = useQuery(loyaltySettingsQuery());
  const [enabled, setEnabled] = useState(false);
  const [earnPer, setEarnPer] = useState<bigint | null>(null);
  const [pointValue, setPointValue] = useState<bigint | null>(null);
  const [minText, setMinText] = useState("0");
  useEffect(() => {
    if (!q.data) return;
    setEnabled(q.data.enabled);
    setEarnPer(BigInt(q.data.earnPer || "0"));
    setPointValue(BigInt(q.data.pointValue || "0"));
    setMinText(String(q.data.minRedeem ?? 0));
  }, [q.data]);
  const min = readTypedNumber(minText, "count");
  const save = () => {
    if (!min.ok) return;
    void run("save", async () => {
      await apiRequest("/crm/loyalty/settings", {
        method: "PUT",
        body: { enabled, earnPer: (earnPer ?? 0n).toString(), pointValue: (pointValue ?? 0n).toString(), minRedeem: Number(min.value ?? 0n) },
      });
      await qc.invalidateQueries({ queryKey: crmKeys.loyalty });
      return "تنظیمات باشگاه ذخیره شد";
    });
  };
  const e = earnPer ?? 0n;
  const v = pointValue ?? 0n;
  return (
    <Card title="تنظیمات امتیاز">
      {/* A failed load offers no save: defaults would overwrite the stored rules. */}
      {q.isError ? (
        <QueryError query={q} />
      ) : !q.data ? (
        <LoadingState />
      ) : (
        <fieldset disabled={!manage} className="grid gap-3">
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={enabled} onChange={(ev) => setEnabled(ev.target.checked)} />
            باشگاه فعال است (فاکتورهای بعد از فعال‌سازی امتیاز می‌گیرند)
          </label>
          <Field label="هر چند ریال خرید = ۱ امتیاز">
            <MoneyInput aria-label="هر چند ریال خرید = ۱ امتیاز" value={earnPer} onValueChange={setEarnPer} />
          </Field>
          <Field label="ارزش هر امتیاز (ریال)">
            <MoneyInput aria-label="ارزش هر امتیاز (ریال)" value={pointValue} onValueChange={setPointValue} />
          </Field>
          <Field label="حداقل امتیاز قابل استفاده">
            <NumberInput aria-label="حداقل امتیاز قابل استفاده" rule="count" text={minText} onTextChange={(t) => setMinText(t)} />
          </Field>
          {manage && (
            <Button loading={busy === "save"} disabled={!min.ok} onClick={save}>
              ذخیره
            </Button>
          )}
          <p className="text-sm text-gray-600 dark:text-gray-300">
            {`با این تنظیمات، هر ${grouped(e)} ریال خرید ${grouped(v)} ریال اعتبار می‌سازد (${toPersianDigits(returnRate(e, v)).replace(".", "٫")}٪ بازگشت). هزینه امتیاز هنگام استفاده در حساب «هزینه باشگاه مشتریان» ثبت می‌شود.`}
          </p>
        </fieldset>
      )}
    </Card>
  );
}

function MembersCard() {
  const q = useQuery(loyaltyMembersQuery());
  return (
    <Card title="اعضای دارای امتیاز">
      <ListView query={q} items={q.data?.slice(0, 50)} empty={{ title: "هنوز امتیازی ثبت نشده" }}>
        {(rows) => (
          <Table>
            <tbody>
              {rows.map((m) => (
                <tr key={m.id}>
                  <Td>
                    <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/crm/customer?id=${m.id}`}>
                      {m.displayName}
                    </Link>
                  </Td>
                  <Td kind="phone">{m.mobile}</Td>
                  <Td>{toPersianDigits(m.points)}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

export function ClubPage() {
  const { can } = useSession();
  const receive = can("treasury.receive");
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [selling, setSelling] = useState(false);
  usePreloadWhenIdle(SaleDialog);
  const cards = useQuery(giftCardsQuery());
  const cancel = (c: GiftCard) => {
    if (!window.confirm("کارت باطل و وجه برگشت داده شود؟")) return;
    void run("void", async () => {
      await apiRequest(`/crm/gift-cards/${c.id}/void`, { method: "POST" });
      await qc.invalidateQueries({ queryKey: crmKeys.giftCards });
      return "کارت باطل شد";
    });
  };
  return (
    <div>
      <PageHeader
        title="باشگاه مشتریان و کارت هدیه"
        description="امتیاز خرید، استفاده از امتیاز در فاکتور، فروش و مصرف کارت هدیه"
        actions={receive && <PageAction onClick={() => setSelling(true)}>فروش کارت هدیه</PageAction>}
      />
      <div className="mb-4 grid gap-3 lg:grid-cols-2">
        <SettingsCard manage={can("settings.manage")} />
        <MembersCard />
      </div>
      <Card title="کارت‌های هدیه">
        <ListView query={cards} items={cards.data} empty={{ title: "کارت هدیه‌ای صادر نشده", action: receive ? { label: "فروش کارت هدیه", onClick: () => setSelling(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>کد</Th>
                  <Th>مبلغ</Th>
                  <Th>مانده</Th>
                  <Th>انقضا</Th>
                  <Th>وضعیت</Th>
                  {receive && <Th />}
                </tr>
              </thead>
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id}>
                    <Td>
                      <Code>{groupByFour(c.code)}</Code>
                    </Td>
                    <Td><Money value={c.amount} /></Td>
                    <Td><Money value={c.balance} /></Td>
                    <Td>{c.expiresAt ? formatIsoJalali(c.expiresAt.slice(0, 10)) : "—"}</Td>
                    <Td>
                      <StatusBadge map={GIFT_STATUS} value={c.status} />
                    </Td>
                    {receive && (
                      <Td>
                        {giftVoidable(c) && (
                          <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => cancel(c)}>
                            ابطال
                          </Button>
                        )}
                      </Td>
                    )}
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {selling && <SaleDialog onClose={() => setSelling(false)} />}
    </div>
  );
}
