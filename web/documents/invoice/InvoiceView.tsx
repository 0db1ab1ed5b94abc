"use client";

import { useState, type ReactNode } from "react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { EDITION } from "@/framework/edition";
import { toPersianDigits } from "@/framework/value";
import { apiRead, apiRequest } from "@/frame/api";
import { z } from "zod";
import { entityId } from "@/framework/value/wire";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  Field,
  Money,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  TableHead,
  Td,
  copyToClipboard,
  jalaliText,
  lazyDialog,
  usePreloadWhenIdle,
  useBusyAction,
  useToast,
  QueryError,
} from "@/frame/ui";
import { formatQty } from "@/shared/lookups";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import {
  INVOICE_STATUS,
  INVOICE_TYPE_LABELS,
  PAYMENT_METHOD_LABELS,
  invoiceKeys,
  TAX_STATUS,
  publicInvoiceUrl,
  type Invoice,
  type InvoiceType,
} from "@/shared/vocabulary";
import type { PaymentLinkRequest } from "@/shared/treasury";
import { CHANNEL_LABELS, CREDIT_METHOD_LABELS, FULFILLMENT_LABELS, headerActions, remainingOf, type HeaderAction } from "./view";
import { AmountRow } from "./AmountRow";
import { customerKeys, invoiceCreditsQuery } from "@/shared/lookups/customers";
import { invoiceListKeys } from "@/documents/lists/queries";

/** The answer of POST /payment-links. */
const paymentLinkSchema = z.object({ url: z.string() }).passthrough();

/** The answer of a derive: the new document, of which only its id is read. */
const derivedSchema = z.object({ id: entityId }).passthrough();

const DERIVE: Partial<Record<HeaderAction, { to: InvoiceType; label: string }>> = {
  "to-sale": { to: "sale", label: "تبدیل به فاکتور فروش" },
  "to-purchase": { to: "purchase", label: "تبدیل به فاکتور خرید" },
  "sale-return": { to: "sale-return", label: "برگشت از فروش" },
  "purchase-return": { to: "purchase-return", label: "برگشت از خرید" },
};

// The customer-credit form comes once the page is idle, or when first opened.
const CreditDialog = lazyDialog(() => import("./InvoiceDialogs").then((m) => m.CreditDialog));

const TAX_CANCEL_QUESTION = "صورت‌حساب ابطالی برای این فاکتور ارسال شود؟";
const VOID_QUESTION = "فاکتور باطل شود؟ انبار، اسناد و دریافت‌های همراه برگشت می‌خورد.";

/** The read-only view of a registered, void or converted document, with its follow-up actions. */
export function InvoiceView({ invoice: inv }: { invoice: Invoice }) {
  const router = useRouter();
  const queryClient = useQueryClient();
  const toast = useToast();
  const { can, tenantId } = useSession();
  const approval = useManagerApproval();
  const { busy, run } = useBusyAction();
  const [settleOpen, setSettleOpen] = useState(false);
  // A link the browser would not copy, offered to copy by hand.
  const [manualLink, setManualLink] = useState<string | null>(null);

  const remaining = remainingOf(inv);
  const actions = headerActions(inv, can, tenantId !== null);

  const refresh = async () => {
    await Promise.all([
      queryClient.invalidateQueries({ queryKey: invoiceKeys.one(inv.id) }),
      queryClient.invalidateQueries({ queryKey: invoiceListKeys.all }),
    ]);
  };

  /** One header action: busy while it runs, its failure as a notice. */

  const sendTax = (subject: 1 | 3) =>
    run(`tax-${subject}`, async () => {
      await apiRequest(`/moadian/invoices/${inv.id}/send`, { method: "POST", body: { subject } });
      await refresh();
      toast("به صف سامانه مودیان اضافه شد", "success");
    });

  const derive = (to: InvoiceType) =>
    run(`derive-${to}`, async () => {
      const made = await apiRead(derivedSchema, `/invoices/${inv.id}/derive`, { method: "POST", body: { to } });
      await refresh();
      router.push(`/invoice?id=${made.id}`);
    });

  const voidIt = () =>
    run("void", async () => {
      await apiRequest(`/invoices/${inv.id}/void`, { method: "POST", body: {} });
      await refresh();
      toast("فاکتور باطل شد", "success");
    });

  const copyLink = async (url: string, notice: string) => {
    if (await copyToClipboard(url)) {
      setManualLink(null);
      toast(notice, "success");
    } else setManualLink(url);
  };

  // A payment against another balance than the one shown (an earlier payment
  // went through though its answer was lost) is another payment, even for the same amount.
  const settlement = useSettlementSubmit({
    approval,
    request: (lines: PaymentLine[]) => ({
      path: `/invoices/${inv.id}/pay`,
      body: { payments: serializePayments(lines.filter((l) => l.amount > 0n)) },
      subject: remaining,
    }),
    success: "تسویه ثبت شد",
    onDone: async () => {
      setSettleOpen(false);
      await refresh();
    },
  });

  const button = (action: HeaderAction): ReactNode => {
    switch (action) {
      case "tax-send":
        return (
          <Button key={action} variant="outline" loading={busy === "tax-1"} onClick={() => void sendTax(1)}>
            ارسال به مودیان
          </Button>
        );
      case "tax-cancel":
        return (
          <Button
            key={action}
            variant="outline"
            loading={busy === "tax-3"}
            onClick={() => {
              if (window.confirm(TAX_CANCEL_QUESTION)) void sendTax(3);
            }}
          >
            ابطال در مودیان
          </Button>
        );
      case "print":
        return (
          <Button key={action} variant="outline" onClick={() => window.open(`/print/invoice/?id=${inv.id}`, "_blank")}>
            چاپ
          </Button>
        );
      case "link":
        return (
          <Button key={action} variant="outline" onClick={() => void copyLink(publicInvoiceUrl(tenantId!, inv.publicToken!), "لینک فاکتور کپی شد")}>
            لینک
          </Button>
        );
      case "settle":
        return (
          <Button
            key={action}
            onClick={() => setSettleOpen(true)}
          >
            تسویه مانده
          </Button>
        );
      case "void":
        return (
          <Button
            key={action}
            variant="danger"
            loading={busy === "void"}
            onClick={() => {
              if (window.confirm(VOID_QUESTION)) void voidIt();
            }}
          >
            ابطال
          </Button>
        );
      default: {
        const d = DERIVE[action]!;
        return (
          <Button key={action} variant="outline" loading={busy === `derive-${d.to}`} onClick={() => void derive(d.to)}>
            {d.label}
          </Button>
        );
      }
    }
  };

  const discount = BigInt(inv.lineDiscount || "0") + BigInt(inv.discount || "0");

  return (
    <div>
      <PageHeader
        title={`${INVOICE_TYPE_LABELS[inv.type] ?? inv.type} ${toPersianDigits(inv.number)}`}
        description={`${jalaliText(inv.date)}، ${inv.person?.displayName ?? "—"}`}
        actions={
          <>
            <StatusBadge map={INVOICE_STATUS} value={inv.status} />
            <StatusBadge map={TAX_STATUS} value={inv.taxStatus} />
            {actions.map(button)}
          </>
        }
      />
      {manualLink && (
        <Card className="mb-4">
          <p className="mb-2 text-sm">مرورگر اجازهٔ کپی نداد؛ لینک را دستی کپی کنید:</p>
          <CodeInput readOnly aria-label="لینک" value={manualLink} onFocus={(e) => e.currentTarget.select()} />
        </Card>
      )}

      <div className="grid gap-4 lg:grid-cols-3">
        <Card className="lg:col-span-2">
          <Table>
            <TableHead columns={["#", "شرح", "مقدار", "فی", "تخفیف", "مالیات", "جمع"]} />
            <tbody>
              {inv.lines.map((l) => (
                <tr key={l.id}>
                  <Td>{toPersianDigits(l.row)}</Td>
                  <Td>
                    {l.description}
                    {l.serials.length > 0 && (
                      <div className="text-xs">
                        <Code>{l.serials.join(", ")}</Code>
                      </div>
                    )}
                  </Td>
                  <Td>{`${formatQty(l.qty)} ${l.unitName}`}</Td>
                  <Td>
                    <Money value={l.unitPrice} />
                  </Td>
                  <Td>{l.discount === "0" ? "—" : <Money value={l.discount} />}</Td>
                  <Td>{l.taxAmount === "0" ? "—" : <Money value={l.taxAmount} />}</Td>
                  <Td>
                    <Money value={l.lineTotal} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
          {inv.notes && <p className="mt-3 text-sm text-gray-600 dark:text-gray-300">{inv.notes}</p>}
        </Card>

        <div className="space-y-4">
          <Card>
            <dl className="space-y-2 text-sm">
              <AmountRow label="جمع" value={inv.subtotal} />
              <AmountRow label="تخفیف" value={discount} />
              <AmountRow label="مالیات" value={inv.taxTotal} />
              {inv.chargesTotal !== "0" && <AmountRow label="هزینه‌های جانبی" value={inv.chargesTotal} />}
              <AmountRow label="مبلغ نهایی" value={inv.total} strong />
              <AmountRow label="پرداخت‌شده" value={inv.paidAmount} />
              <div className="flex justify-between" data-total="remaining">
                <dt>مانده</dt>
                <dd className={remaining > 0n ? "font-bold text-red-600 dark:text-red-400" : undefined}>
                  <Money value={remaining} />
                </dd>
              </div>
              {inv.profit !== undefined && inv.profit !== null && (
                <div className="flex justify-between">
                  <dt>سود ناخالص</dt>
                  <dd>
                    <Money value={inv.profit} colored />
                  </dd>
                </div>
              )}
            </dl>
          </Card>

          {(inv.payments ?? []).length > 0 && (
            <Card title="تسویه‌ها">
              {inv.payments!.map((p) => (
                <div key={p.id} className={p.status === "void" ? "mb-2 line-through opacity-50" : "mb-2"}>
                  {p.lines.map((l, i) => (
                    <div key={i} className="flex justify-between text-sm">
                      <span>{PAYMENT_METHOD_LABELS[l.method] ?? l.method}</span>
                      <Money value={l.amount} />
                    </div>
                  ))}
                </div>
              ))}
            </Card>
          )}

          {inv.channel && inv.channel !== "store" && <OnlineOrder inv={inv} refresh={refresh} />}
          {inv.type === "sale" && inv.status === "final" && inv.personId && (
            <CustomerCredits inv={inv} remaining={remaining} refresh={refresh} copyLink={copyLink} />
          )}

          {inv.installments.length > 0 && (
            <Card title="اقساط">
              {inv.installments.map((i) => (
                <div key={i.id} className="flex items-center justify-between gap-2 text-sm">
                  <span>{jalaliText(i.dueDate)}</span>
                  <Money value={i.amount} />
                  {i.status === "paid" ? <Badge tone="green">پرداخت</Badge> : i.paidAmount !== "0" ? <Badge tone="amber">ناقص</Badge> : <span />}
                </div>
              ))}
            </Card>
          )}
          {inv.voucherId && can("accounting.read") && (
            <Link className="text-sm text-[var(--kelvaro-primary-text)] underline" href={`/accounting/voucher?id=${inv.voucherId}`}>
              مشاهده سند حسابداری
            </Link>
          )}
        </div>
      </div>

      <SettlementDialog
        open={settleOpen}
        total={remaining}
        allowCredit
        allowInstallments={false}
        title="تسویه مانده"
        busy={settlement.busy}
        onClose={() => setSettleOpen(false)}
        onConfirm={(lines) => void settlement.submit(lines)}
      />
      {approval.dialog}
    </div>
  );
}

function OnlineOrder({ inv, refresh }: { inv: Invoice; refresh: () => Promise<void> }) {
  const { can } = useSession();
  const [status, setStatus] = useState(inv.fulfillment ?? "pending");
  const [tracking, setTracking] = useState(inv.trackingCode ?? "");
  const { busy, run } = useBusyAction();
  const isVoid = inv.status === "void";
  const allowed = can("sales.fulfillment");
  const save = () =>
    run("save", async () => {
      await apiRequest(`/integrations/orders/${inv.id}/fulfillment`, {
        method: "PATCH",
        body: { status, trackingCode: tracking.trim() === "" ? null : tracking.trim() },
      });
      await refresh();
      return "وضعیت سفارش ثبت و به سایت ارسال شد";
    });
  return (
    <Card
      title={
        <>
          {"سفارش آنلاین، " + (CHANNEL_LABELS[inv.channel!] ?? inv.channel)}
          {inv.externalRef && (
            <span className="ms-2 text-xs">
              <Code>{"#" + inv.externalRef}</Code>
            </span>
          )}
        </>
      }
    >
      <div className="space-y-2">
        <Field label="وضعیت ارسال">
          <Select value={status} disabled={isVoid || !allowed} onChange={(e) => setStatus(e.target.value)}>
            {Object.entries(FULFILLMENT_LABELS).map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کد رهگیری مرسوله">
          <CodeInput placeholder="کد رهگیری مرسوله" value={tracking} disabled={isVoid} onChange={(e) => setTracking(e.target.value)} />
        </Field>
        {!isVoid && allowed && (
          <Button loading={busy === "save"} onClick={() => void save()}>
            ثبت وضعیت
          </Button>
        )}
      </div>
    </Card>
  );
}

function CustomerCredits({
  inv,
  remaining,
  refresh,
  copyLink,
}: {
  inv: Invoice;
  remaining: bigint;
  refresh: () => Promise<void>;
  copyLink: (url: string, notice: string) => Promise<void>;
}) {
  const { can } = useSession();
  const toast = useToast();
  const queryClient = useQueryClient();
  const [creditOpen, setCreditOpen] = useState(false);
  const { busy, run } = useBusyAction();
  const credits = useQuery(invoiceCreditsQuery(inv.id));
  usePreloadWhenIdle(CreditDialog);
  const modules = EDITION.modules as readonly string[];
  const receive = can("treasury.receive");

  const refreshAll = async () => {
    await Promise.all([refresh(), queryClient.invalidateQueries({ queryKey: customerKeys.invoiceCredits(inv.id) })]);
  };

  return (
    <Card>
      <QueryError query={credits} />
      {(credits.data ?? []).length > 0 && (
        <div className="mb-3">
          <h3 className="mb-2 font-bold">تسویه با اعتبار مشتری</h3>
          {credits.data!.map((c) => (
            <div key={c.id} className={c.status === "void" ? "flex justify-between text-sm line-through opacity-50" : "flex justify-between text-sm"}>
              <span>
                {CREDIT_METHOD_LABELS[c.method] ?? c.method}
                {c.points ? ` (${toPersianDigits(c.points)} امتیاز)` : ""}
              </span>
              <Money value={c.amount} />
              {c.status === "final" && receive && (
                <Button
                  size="sm"
                  variant="ghost"
                  loading={busy === c.id}
                  onClick={() => {
                    if (!window.confirm("این تسویه برگشت بخورد؟")) return;
                    void run(c.id, async () => {
                      await apiRequest(`/crm/credits/${c.id}/void`, { method: "POST" });
                      toast("تسویه برگشت خورد", "success");
                      await refreshAll();
                    });
                  }}
                >
                  برگشت
                </Button>
              )}
            </div>
          ))}
        </div>
      )}
      <div className="flex flex-wrap gap-2">
        {modules.includes("loyalty") && remaining > 0n && receive && (
          <Button variant="outline" onClick={() => setCreditOpen(true)}>
            کیف پول / کارت هدیه / امتیاز
          </Button>
        )}
        {remaining > 0n && receive && (
          <Button
            variant="outline"
            loading={busy === "link"}
            onClick={() =>
              void run("link", async () => {
                const body: PaymentLinkRequest = { personId: inv.personId!, invoiceId: inv.id, sendSms: true };
                const { url } = await apiRead(paymentLinkSchema, "/payment-links", { method: "POST", body });
                await copyLink(url, "لینک پرداخت پیامک و کپی شد");
              })
            }
          >
            لینک پرداخت آنلاین
          </Button>
        )}
        {modules.includes("bots") && inv.person && can("sales.read") && (
          <Button
            variant="outline"
            loading={busy === "bot"}
            onClick={() =>
              void run("bot", async () => {
                await apiRequest(`/bots/send-invoice/${inv.id}`, { method: "POST" });
                toast("فاکتور در بات برای مشتری ارسال شد", "success");
              })
            }
          >
            ارسال در تلگرام/بله
          </Button>
        )}
        {modules.includes("crm") && (
          <Button
            variant="outline"
            loading={busy === "survey"}
            onClick={() =>
              void run("survey", async () => {
                await apiRequest("/crm/surveys", { method: "POST", body: { invoiceId: inv.id } });
                toast("پیامک نظرسنجی ارسال شد", "success");
              })
            }
          >
            ارسال نظرسنجی
          </Button>
        )}
      </div>
      {creditOpen && <CreditDialog inv={inv} remaining={remaining} onClose={() => setCreditOpen(false)} onDone={refreshAll} />}
    </Card>
  );
}
