"use client";

import { useState, type ReactNode } from "react";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { EDITION } from "@/framework/edition";
import { toPersianDigits, serviceRialOrZero } from "@/framework/value";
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
  TAX_STATUS,
  publicInvoiceUrl,
  type Invoice,
  type InvoiceType,
} from "@/shared/vocabulary";
import { CHANNEL_LABELS, CREDIT_METHOD_LABELS, FULFILLMENT_LABELS, headerActions, remainingOf, type HeaderAction } from "./view";
import { AmountRow } from "./AmountRow";
import { invoiceCreditsQuery } from "@/shared/lookups/customers";
import {
  createPaymentLink,
  deriveInvoice,
  invoiceWritten,
  payInvoiceRequest,
  saveFulfillment,
  sendInvoiceToBot,
  sendInvoiceToTax,
  sendSurvey,
  voidCredit,
  voidInvoice,
} from "./api";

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

/**
 * The header's follow-up actions of a document: the tax system, print, link,
 * settling the balance, voiding and deriving; each busy while it runs, its
 * failure a notice. `dialogs` holds the settlement and the manager's approval.
 */
function useInvoiceActions(inv: Invoice, remaining: bigint, copyLink: (url: string, notice: string) => Promise<void>) {
  const router = useRouter();
  const queryClient = useQueryClient();
  const toast = useToast();
  const { tenantId } = useSession();
  const approval = useManagerApproval();
  const { busy, run } = useBusyAction();
  const [settleOpen, setSettleOpen] = useState(false);

  const sendTax = (subject: 1 | 3) =>
    run(`tax-${subject}`, async () => {
      await sendInvoiceToTax(queryClient, inv.id, subject);
      toast("به صف سامانه مودیان اضافه شد", "success");
    });

  const derive = (to: InvoiceType) =>
    run(`derive-${to}`, async () => {
      const made = await deriveInvoice(queryClient, inv.id, to);
      router.push(`/invoice?id=${made.id}`);
    });

  const voidIt = () =>
    run("void", async () => {
      await voidInvoice(queryClient, inv.id);
      toast("فاکتور باطل شد", "success");
    });

  const settlement = useSettlementSubmit({
    approval,
    request: (lines: PaymentLine[]) => payInvoiceRequest(inv.id, remaining, serializePayments(lines.filter((l) => l.amount > 0n))),
    success: "تسویه ثبت شد",
    onDone: async () => {
      setSettleOpen(false);
      await invoiceWritten(queryClient, inv.id);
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
          <Button key={action} onClick={() => setSettleOpen(true)}>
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

  const dialogs = (
    <>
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
    </>
  );
  return { button, dialogs };
}

/** The document's lines and its notes. */
function LinesCard({ inv }: { inv: Invoice }) {
  return (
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
  );
}

/** The document's totals, what was paid, the balance and the gross profit where it is shown. */
function TotalsCard({ inv, remaining }: { inv: Invoice; remaining: bigint }) {
  const discount = serviceRialOrZero(inv.lineDiscount) + serviceRialOrZero(inv.discount);
  return (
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
  );
}

/** The settlements of the document, a voided one struck through. */
function PaymentsCard({ inv }: { inv: Invoice }) {
  return (
    <>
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
    </>
  );
}

function InstallmentsCard({ inv }: { inv: Invoice }) {
  if (inv.installments.length === 0) return null;
  return (
    <Card title="اقساط">
      {inv.installments.map((i) => (
        <div key={i.id} className="flex items-center justify-between gap-2 text-sm">
          <span>{jalaliText(i.dueDate)}</span>
          <Money value={i.amount} />
          {i.status === "paid" ? <Badge tone="green">پرداخت</Badge> : i.paidAmount !== "0" ? <Badge tone="amber">ناقص</Badge> : <span />}
        </div>
      ))}
    </Card>
  );
}

/** The read-only view of a registered, void or converted document, with its follow-up actions. */
export function InvoiceView({ invoice: inv }: { invoice: Invoice }) {
  const toast = useToast();
  const { can, tenantId } = useSession();
  // A link the browser would not copy, offered to copy by hand.
  const [manualLink, setManualLink] = useState<string | null>(null);

  const remaining = remainingOf(inv);
  const actions = headerActions(inv, can, tenantId !== null);

  const copyLink = async (url: string, notice: string) => {
    if (await copyToClipboard(url)) {
      setManualLink(null);
      toast(notice, "success");
    } else setManualLink(url);
  };
  const { button, dialogs } = useInvoiceActions(inv, remaining, copyLink);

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
        <LinesCard inv={inv} />
        <div className="space-y-4">
          <TotalsCard inv={inv} remaining={remaining} />
          <PaymentsCard inv={inv} />
          {inv.channel && inv.channel !== "store" && <OnlineOrder inv={inv} />}
          {inv.type === "sale" && inv.status === "final" && inv.personId && <CustomerCredits inv={inv} remaining={remaining} copyLink={copyLink} />}
          <InstallmentsCard inv={inv} />
          {inv.voucherId && can("accounting.read") && (
            <Link className="text-sm text-[var(--kelvaro-primary-text)] underline" href={`/accounting/voucher?id=${inv.voucherId}`}>
              مشاهده سند حسابداری
            </Link>
          )}
        </div>
      </div>
      {dialogs}
    </div>
  );
}

function OnlineOrder({ inv }: { inv: Invoice }) {
  const { can } = useSession();
  const queryClient = useQueryClient();
  const [status, setStatus] = useState(inv.fulfillment ?? "pending");
  const [tracking, setTracking] = useState(inv.trackingCode ?? "");
  const { busy, run } = useBusyAction();
  const isVoid = inv.status === "void";
  const allowed = can("sales.fulfillment");
  const save = () =>
    run("save", async () => {
      await saveFulfillment(queryClient, inv.id, { status, trackingCode: tracking.trim() === "" ? null : tracking.trim() });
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
  copyLink,
}: {
  inv: Invoice;
  remaining: bigint;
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
                      await voidCredit(queryClient, inv.id, c.id);
                      toast("تسویه برگشت خورد", "success");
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
                const { url } = await createPaymentLink({ personId: inv.personId!, invoiceId: inv.id, sendSms: true });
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
                await sendInvoiceToBot(inv.id);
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
                await sendSurvey(inv.id);
                toast("پیامک نظرسنجی ارسال شد", "success");
              })
            }
          >
            ارسال نظرسنجی
          </Button>
        )}
      </div>
      {creditOpen && <CreditDialog inv={inv} remaining={remaining} onClose={() => setCreditOpen(false)} />}
    </Card>
  );
}
