"use client";

import { useEffect, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { PUBLIC_ADDRESS_MISSING, publicUrl } from "@/frame/platform";
import {
  Check,
  Badge,
  Button,
  Card,
  CodeInput,
  Field,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  copyToClipboard,
  useToast,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { COPIED, NOT_COPIED } from "./links";
import { formatJalali, type RialAmount } from "@/framework/value";
import { bankAccountLabel, useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import type { StatusLabel } from "@/shared/vocabulary";
import { Loaded } from "@/accounting/Loaded";
import {
  cancelPaymentLink,
  paymentConfigQuery,
  paymentLinksQuery,
  remindDebtors,
  savePaymentConfig,
  treasuryKeys,
  type PaymentConfig,
  type PaymentLink,
  type PaymentLinkSource,
} from "./queries";

export const PAYMENT_LINK_SOURCE_LABELS: Readonly<Record<PaymentLinkSource, string>> = Object.freeze({
  staff: "دستی",
  reminder: "یادآور بدهی",
  portal: "پورتال مشتری",
  bot: "بات",
});

export const PAYMENT_LINK_STATUS: Readonly<Record<"open" | "paid" | "cancelled", StatusLabel>> = Object.freeze({
  open: { label: "در انتظار پرداخت", tone: "amber" },
  paid: { label: "پرداخت شد", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
});

export const PAYMENT_CONFIG_KEY = treasuryKeys.paymentConfig;
export const PAYMENT_LINKS_KEY = treasuryKeys.paymentLinks;
const DEFAULT_REMINDER_MIN = 1_000_000n;

export { COPIED, NOT_COPIED } from "./links";

// The new-link form comes once the page is idle, or when first opened.
const NewLinkDialog = lazyDialog(() => import("./PaymentLinkDialogs").then((m) => m.NewLinkDialog));

/** Copies and says so only when the clipboard took it. */
function useCopy() {
  const toast = useToast();
  return async (text: string) => {
    const ok = await copyToClipboard(text);
    toast(ok ? COPIED : NOT_COPIED, ok ? "success" : "error");
  };
}

function GatewayCard({ config, manage }: { config: PaymentConfig; manage: boolean }) {
  const write = useBusyAction();
  const qc = useQueryClient();
  const accounts = useTreasuryAccounts();
  const [bankAccountId, setBankAccountId] = useState(config.bankAccountId ?? "");
  const [merchant, setMerchant] = useState("");
  const [portalEnabled, setPortalEnabled] = useState(config.portalEnabled);

  // Every settings answer resets the form; the merchant id is never read back.
  useEffect(() => {
    setBankAccountId(config.bankAccountId ?? "");
    setPortalEnabled(config.portalEnabled);
    setMerchant("");
  }, [config]);

  const save = () =>
    write.run("write", async () => {
      const sent = merchant.trim();
      await savePaymentConfig(qc, {
        bankAccountId: bankAccountId || null,
        portalEnabled,
        ...(sent !== "" ? { zarinpalMerchant: sent } : {}),
      });
      // The saved id leaves the box even when the settings read back the same (and so reset nothing);
      // what was typed after the press stays.
      setMerchant((now) => (now.trim() === sent ? "" : now));
      return "تنظیمات پرداخت ذخیره شد";
    });

  const hint = config.hasGateway
    ? "تنظیم شده است؛ برای تغییر مقدار جدید وارد کنید"
    : config.testMode
      ? "در محیط آزمایشی، درگاه شبیه‌ساز استفاده می‌شود"
      : "شناسه پذیرنده درگاه";

  return (
    <div className="flex flex-col gap-3">
      <Field label="واریز به حساب بانکی">
        <Select disabled={!manage} value={bankAccountId} onChange={(e) => setBankAccountId(e.target.value)}>
          <option value="">انتخاب کنید</option>
          {accounts.banks.map((b) => (
            <option key={b.id} value={b.id}>
              {bankAccountLabel(b)}
            </option>
          ))}
        </Select>
      </Field>
      <TreasuryFailure accounts={accounts} />
      <Field label="مرچنت زرین‌پال" hint={hint}>
        <CodeInput disabled={!manage} value={merchant} onChange={(e) => setMerchant(e.target.value)} />
      </Field>
      <Check disabled={!manage} label="پورتال مشتری و تأمین‌کننده فعال باشد" checked={portalEnabled} onCheckedChange={setPortalEnabled} />
      {manage && (
        <div>
          <Button loading={write.busy !== null} onClick={() => void save()}>
            ذخیره
          </Button>
        </div>
      )}
    </div>
  );
}

function Reminder() {
  const write = useBusyAction();
  const qc = useQueryClient();
  const [min, setMin] = useState<RialAmount | null>(DEFAULT_REMINDER_MIN);
  const send = async () => {
    if (!window.confirm("پیامک یادآور بدهی با لینک پرداخت ارسال شود؟")) return;
    await write.run("write", async () => {
      const answer = await remindDebtors(qc, { minBalance: (min ?? 0n).toString() });
      return `یادآور برای ${answer.sent} بدهکار ارسال شد`;
    });
  };
  return (
    <div className="flex flex-wrap items-end gap-2">
      <Field label="یادآور به بدهکاران با مانده بیش از" className="min-w-48">
        <MoneyInput value={min} onValueChange={setMin} />
      </Field>
      <Button variant="outline" loading={write.busy !== null} onClick={() => void send()}>
        ارسال یادآور
      </Button>
    </div>
  );
}

export function PaymentLinksPage() {
  const { can, tenantId } = useSession();
  const write = useBusyAction();
  const qc = useQueryClient();
  const copy = useCopy();
  const config = useQuery(paymentConfigQuery());
  const links = useQuery(paymentLinksQuery());
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(NewLinkDialog);
  // Ready only by what the service holds, not by what the form shows.
  const ready = Boolean(config.data?.bankAccountId);
  const receive = can("treasury.receive");
  const portalUrl = publicUrl("portal", { t: tenantId ?? "" });

  const cancel = (link: PaymentLink) =>
    write.run("write", async () => {
      await cancelPaymentLink(qc, link.id);
    });

  return (
    <div>
      <PageHeader
        title="پرداخت آنلاین و لینک پرداخت"
        description="لینک پرداخت روی فاکتور یا مانده حساب، یادآور بدهی پیامکی و پورتال مشتری؛ دریافت‌ها خودکار ثبت می‌شوند"
        actions={ready && receive ? <PageAction onClick={() => setCreating(true)}>لینک پرداخت جدید</PageAction> : undefined}
      />
      <div className="flex flex-col gap-4">
        <div className="grid gap-4 lg:grid-cols-2">
          <Card title="تنظیمات درگاه">
            <Loaded query={config}>{(data) => <GatewayCard config={data} manage={can("settings.manage")} />}</Loaded>
          </Card>
          <Card title="پورتال و یادآور بدهی">
            <div className="flex flex-col gap-3">
              <div className="flex items-end gap-2">
                <Field label="نشانی پورتال مشتریان" className="flex-1" hint={portalUrl === null ? PUBLIC_ADDRESS_MISSING : undefined}>
                  <CodeInput readOnly value={portalUrl ?? ""} />
                </Field>
                <Button variant="outline" disabled={portalUrl === null} onClick={() => portalUrl !== null && void copy(portalUrl)}>
                  کپی
                </Button>
              </div>
              <p className="text-sm text-gray-600 dark:text-gray-300">
                مشتریان با شماره موبایل ثبت‌شده وارد می‌شوند و مانده، فاکتورها، صورت‌حساب و چک‌های خود را می‌بینند و آنلاین پرداخت می‌کنند.
              </p>
              {ready && receive && <Reminder />}
            </div>
          </Card>
        </div>
        <Card title="لینک‌های پرداخت">
          <ListView
            query={links}
            items={links.data}
            empty={{ title: ready ? "هنوز لینکی ساخته نشده" : "ابتدا حساب بانکی واریز را انتخاب کنید" }}
          >
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>شخص</Th>
                    <Th>شرح</Th>
                    <Th className="text-left">مبلغ</Th>
                    <Th>منبع</Th>
                    <Th>تاریخ</Th>
                    <Th>وضعیت</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {rows.map((l) => (
                    <tr key={l.id}>
                      <Td>{l.personName}</Td>
                      <Td>{l.description}</Td>
                      <Td className="text-left">
                        <Money value={l.amount} />
                      </Td>
                      <Td className="text-xs">{(PAYMENT_LINK_SOURCE_LABELS as Record<string, string>)[l.source] ?? l.source}</Td>
                      <Td>{formatJalali(l.paidAt ?? l.createdAt, "yyyy/MM/dd HH:mm")}</Td>
                      <Td>{l.expired ? <Badge tone="neutral">منقضی</Badge> : <StatusBadge map={PAYMENT_LINK_STATUS} value={l.status} />}</Td>
                      <Td>
                        {l.status === "open" && !l.expired && (
                          <div className="flex gap-1">
                            <Button size="sm" variant="ghost" onClick={() => void copy(l.url)}>
                              کپی لینک
                            </Button>
                            <Button size="sm" variant="ghost" onClick={() => void cancel(l)}>
                              لغو
                            </Button>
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
      </div>
      {creating && <NewLinkDialog onClose={() => setCreating(false)} />}
    </div>
  );
}
