"use client";

import { useEffect, useState, type FormEvent, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatIsoJalali, toLatinDigits, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { Button, Code, CodeInput, Field, ListView, Money, RecordView, cn, useBusyAction, Form } from "@/frame/ui";
import { portalInfoQuery, portalKeys, portalListQuery, portalMeQuery, type PortalInfo, type PortalList, type PortalRow, requestPortalCode, startPortalPayment, verifyPortalCode } from "./queries";
import { goToExternal, PublicError, PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { errorText } from "@/frame/api";

/** The code check's answer: the portal login's token. */
/** The start of a payment: the gateway's address (checked again before the browser goes there). */

/** Invoice types as the person sees them. */
export const PORTAL_TYPE_LABELS: Record<string, string> = {
  sale: "فاکتور فروش",
  "sale-return": "برگشت از فروش",
  "sales-order": "سفارش",
  purchase: "خرید از شما",
  "purchase-return": "برگشت به شما",
  "purchase-order": "سفارش خرید",
};

/** Cheque states as the person sees them. */
export const PORTAL_CHEQUE_LABELS: Record<string, string> = {
  "in-hand": "نزد ما",
  deposited: "در جریان وصول",
  cleared: "وصول شد",
  bounced: "برگشتی",
  returned: "عودت",
  issued: "صادرشده",
  endorsed: "خرج شده",
  cancelled: "باطل",
};

export const portalTokenKey = (t: string) => "kelvaro.portal." + t;

function readToken(t: string): string | null {
  try {
    return localStorage.getItem(portalTokenKey(t));
  } catch {
    return null;
  }
}
function writeToken(t: string, token: string | null): void {
  try {
    if (token) localStorage.setItem(portalTokenKey(t), token);
    else localStorage.removeItem(portalTokenKey(t));
  } catch {
    // Storage refused: the login lasts for this page only.
  }
}

/** The label of a balance by its sign: positive, the person owes the business. */
export function balanceLabel(balance: bigint): string {
  return balance > 0n ? "بدهی شما" : balance < 0n ? "طلب شما" : "مانده حساب";
}

/** A service amount; one left out reads as 0. */
const amount = (text: string | null | undefined) => serviceRialOrZero(text);
const dateText = (value: string | null | undefined) => (value ? formatIsoJalali(value.slice(0, 10)) : "—");
const messageOf = (e: unknown) => errorText(e);

/** /portal?t=<business>: the self-service portal of a business's customers and suppliers. */
export function PortalPage() {
  return (
    <PublicPage>
      <Portal />
    </PublicPage>
  );
}

function Portal() {
  const t = useLinkParams()("t");
  const [token, setToken] = useState(() => (t ? readToken(t) : null));
  const queryClient = useQueryClient();
  const logout = () => {
    writeToken(t, null);
    setToken(null);
    queryClient.removeQueries({ queryKey: portalKeys.loggedIn(t) });
  };
  return (
    <PublicShell wide>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک پرتال ناقص است"
        inactiveText="خطا"
        query={portalInfoQuery(t)}
      >
        {(info) => (
          <div className="space-y-4">
            <header className="flex items-center justify-between">
              <h1 className="text-xl font-bold">{info.name}</h1>
              {token && (
                <Button size="sm" variant="outline" onClick={logout}>
                  خروج
                </Button>
              )}
            </header>
            {token ? (
              <Account t={t} token={token} info={info} onUnauthorized={logout} />
            ) : (
              <Login
                t={t}
                onLogin={(next) => {
                  writeToken(t, next);
                  setToken(next);
                }}
              />
            )}
          </div>
        )}
      </PublicQuery>
    </PublicShell>
  );
}

function Login({ t, onLogin }: { t: string; onLogin: (token: string) => void }) {
  const [mobile, setMobile] = useState("");
  const [code, setCode] = useState("");
  const [sent, setSent] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { busy: running, run: runBusy } = useBusyAction({ onError: (err) => setError(messageOf(err)) });
  const busy = running !== null;
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    await runBusy("send", async () => {
      setError(null);
      const number = toLatinDigits(mobile);
      if (!sent) {
        await requestPortalCode(t, number);
        setSent(true);
      } else {
        const reply = await verifyPortalCode(t, number, toLatinDigits(code));
        onLogin(reply.token);
      }
    });
  };
  return (
    <Form onSubmit={(e) => void submit(e)} className="mx-auto max-w-md space-y-3 rounded-xl bg-white p-6 shadow dark:bg-gray-900">
      <h2 className="font-bold">ورود مشتریان و تأمین‌کنندگان</h2>
      <Field label="شماره موبایل">
        <CodeInput value={mobile} inputMode="tel" readOnly={sent} onChange={(e) => setMobile(e.target.value)} />
      </Field>
      {sent && (
        <Field label="کد پیامک‌شده" hint="اگر شماره شما در این کسب‌وکار ثبت باشد، کد ارسال می‌شود">
          <CodeInput value={code} inputMode="numeric" autoFocus onChange={(e) => setCode(e.target.value)} />
        </Field>
      )}
      {error && <p className="text-red-600">{error}</p>}
      <Button type="submit" loading={busy} className="w-full">
        {sent ? "ورود" : "دریافت کد"}
      </Button>
    </Form>
  );
}

type Tab = PortalList;
const TABS: [Tab, string][] = [
  ["invoices", "فاکتورها و سفارش‌ها"],
  ["statement", "صورت‌حساب"],
  ["cheques", "چک‌ها"],
];

function Account({ t, token, info, onUnauthorized }: { t: string; token: string; info: PortalInfo; onUnauthorized: () => void }) {
  const [tab, setTab] = useState<Tab>("invoices");
  const [opened, setOpened] = useState<Set<Tab>>(() => new Set(["invoices"]));
  const [payError, setPayError] = useState<string | null>(null);
  // One payment start at a time: a second press, on this row or another, waits for the first.
  const { busy: paying, run: runPayment } = useBusyAction({ onError: (e) => setPayError(messageOf(e)) });
  const me = useQuery({ ...portalMeQuery(t, token), retry: false });
  // Only a refused login ends the session; other failures keep the token.
  const refused = me.error instanceof PublicError && me.error.status === 401;
  useEffect(() => {
    if (refused) onUnauthorized();
  }, [refused, onUnauthorized]);
  const invoices = useQuery({ ...portalListQuery(t, "invoices", token), enabled: me.isSuccess && opened.has("invoices") });
  const statement = useQuery({ ...portalListQuery(t, "statement", token), enabled: me.isSuccess && opened.has("statement") });
  const cheques = useQuery({ ...portalListQuery(t, "cheques", token), enabled: me.isSuccess && opened.has("cheques") });

  const pay = (invoiceId: string | null) =>
    runPayment(invoiceId ?? "balance", async () => {
      setPayError(null);
      const reply = await startPortalPayment(t, token, invoiceId);
      if (!goToExternal(reply.payUrl)) setPayError("آدرس درگاه پرداخت نامعتبر است");
    });

  return (
    <RecordView query={me}>
      {(person) => {
        const balance = amount(person.balance);
        const abs = balance < 0n ? -balance : balance;
        return (
          <div className="space-y-4">
            <div className="grid gap-3 sm:grid-cols-2">
              <div className="space-y-2 rounded-xl bg-white p-4 shadow dark:bg-gray-900">
                <h2 className="font-bold">{person.name}</h2>
                <p>
                  {balanceLabel(balance)}: <Money value={abs} />
                </p>
                {info.onlinePayment && balance > 0n && person.isCustomer && (
                  <Button onClick={() => void pay(null)} loading={paying === "balance"}>
                    پرداخت آنلاین مانده
                  </Button>
                )}
              </div>
              {person.points > 0 && (
                <div className="rounded-xl bg-white p-4 shadow dark:bg-gray-900">
                  <h2 className="font-bold">امتیاز باشگاه</h2>
                  <p className="text-2xl">{toPersianDigits(person.points)}</p>
                </div>
              )}
            </div>
            {payError && <p className="text-red-600">{payError}</p>}
            <div role="tablist" className="flex gap-2 border-b">
              {TABS.map(([key, label]) => (
                <button
                  key={key}
                  role="tab"
                  type="button"
                  aria-selected={tab === key}
                  className={cn("px-3 py-2", tab === key && "border-b-2 border-primary font-semibold")}
                  onClick={() => {
                    setTab(key);
                    setOpened((s) => new Set(s).add(key));
                  }}
                >
                  {label}
                </button>
              ))}
            </div>
            {tab === "invoices" && (
              <ListView query={invoices} items={invoices.data} empty={{ title: "فاکتوری ندارید" }}>
                {(rows) => <InvoicesTable rows={rows} t={t} onlinePayment={info.onlinePayment} paying={paying} onPay={(id) => void pay(id)} />}
              </ListView>
            )}
            {tab === "statement" && (
              <ListView query={statement} items={statement.data} empty={{ title: "گردشی ندارید" }}>
                {(rows) => <StatementTable rows={rows} />}
              </ListView>
            )}
            {tab === "cheques" && (
              <ListView query={cheques} items={cheques.data} empty={{ title: "چکی ندارید" }}>
                {(rows) => <ChequesTable rows={rows} />}
              </ListView>
            )}
          </div>
        );
      }}
    </RecordView>
  );
}

function Table({ head, children }: { head: string[]; children: ReactNode }) {
  return (
    <div className="overflow-x-auto rounded-lg bg-white shadow dark:bg-gray-900">
      <table className="w-full text-sm">
        <thead>
          <tr>
            {head.map((h, i) => (
              <th key={i} className="p-2 text-start">
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>{children}</tbody>
      </table>
    </div>
  );
}

/** The person's invoices and orders: what is left of each, its public view, and its online payment. */
function InvoicesTable({
  rows,
  t,
  onlinePayment,
  paying,
  onPay,
}: {
  rows: readonly PortalRow<"invoices">[];
  t: string;
  onlinePayment: boolean;
  paying: string | null;
  onPay: (invoiceId: string) => void;
}) {
  return (
    <Table head={["نوع", "شماره", "تاریخ", "مبلغ", "مانده", ""]}>
                  {rows.map((inv) => {
                    const remaining = amount(inv.remaining);
                    return (
                      <tr key={inv.id} className="border-t">
                        <td className="p-2">
                          {PORTAL_TYPE_LABELS[inv.type] ?? inv.type}
                          {(inv.fulfillment || inv.trackingCode) && (
                            <div className="text-xs text-gray-500 dark:text-gray-400">
                              {inv.fulfillment}
                              {inv.trackingCode && (
                                <>
                                  {inv.fulfillment ? "، " : ""}
                                  <Code>{inv.trackingCode}</Code>
                                </>
                              )}
                            </div>
                          )}
                        </td>
                        <td className="p-2">{toPersianDigits(inv.number)}</td>
                        <td className="p-2">{dateText(inv.date)}</td>
                        <td className="p-2">
                          <Money value={inv.total} />
                        </td>
                        <td className="p-2">
                          {remaining > 0n ? (
                            <Money value={remaining} />
                          ) : inv.type === "sale" || inv.type === "purchase" ? (
                            <span className="rounded bg-green-100 px-2 text-green-800">تسویه</span>
                          ) : (
                            "—"
                          )}
                        </td>
                        <td className="flex gap-2 p-2">
                          {inv.publicToken && (
                            <a href={`/i?${new URLSearchParams({ t, k: inv.publicToken })}`} target="_blank" rel="noopener noreferrer" className="text-[var(--kelvaro-primary-text)] underline">
                              مشاهده
                            </a>
                          )}
                          {onlinePayment && inv.type === "sale" && remaining > 0n && (
                            <Button size="sm" onClick={() => onPay(inv.id)} loading={paying === inv.id}>
                              پرداخت
                            </Button>
                          )}
                        </td>
                      </tr>
                    );
                  })}
                </Table>
  );
}

/** The person's account movements with the running balance. */
function StatementTable({ rows }: { rows: readonly PortalRow<"statement">[] }) {
  return (
    <Table head={["تاریخ", "شرح", "بدهکار", "بستانکار", "مانده"]}>
                  {rows.map((row, i) => (
                    <tr key={i} className="border-t">
                      <td className="p-2">{dateText(row.date)}</td>
                      <td className="p-2">{row.description}</td>
                      <td className="p-2"><Money value={row.debit} /></td>
                      <td className="p-2"><Money value={row.credit} /></td>
                      <td className={cn("p-2", amount(row.balance) > 0n ? "text-red-700 dark:text-red-400" : amount(row.balance) < 0n ? "text-green-700 dark:text-green-400" : "")}>
                        <Money value={row.balance} />
                      </td>
                    </tr>
                  ))}
                </Table>
  );
}

/** The person's cheques and where each stands. */
function ChequesTable({ rows }: { rows: readonly PortalRow<"cheques">[] }) {
  return (
    <Table head={["شماره", "سررسید", "مبلغ", "وضعیت"]}>
                  {rows.map((row) => (
                    <tr key={row.id} className="border-t">
                      <td className="p-2"><Code>{row.number}</Code></td>
                      <td className="p-2">{dateText(row.dueDate)}</td>
                      <td className="p-2"><Money value={row.amount} /></td>
                      <td className="p-2">{PORTAL_CHEQUE_LABELS[row.status] ?? row.status}</td>
                    </tr>
                  ))}
                </Table>
  );
}
