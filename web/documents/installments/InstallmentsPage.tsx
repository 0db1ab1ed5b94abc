"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { sumAmounts, toPersianDigits } from "@/framework/value";
import { DASHBOARD_KEY, apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Button,
  Card,
  Field,
  ListView,
  Money,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  TableHead,
  Td,
  jalaliText,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { INSTALLMENT_STATE, type InstallmentRow } from "./terms";
import { installmentKeys, installmentsQuery } from "./queries";

// The settings form comes once the page is idle, or when first opened.
const SettingsDialog = lazyDialog(() => import("./InstallmentDialogs").then((m) => m.SettingsDialog));

const STATUS_FILTERS = [
  ["unpaid", "پرداخت‌نشده"],
  ["late", "معوق"],
  ["due-soon", "سررسید نزدیک"],
  ["paid", "پرداخت‌شده"],
  ["all", "همه"],
] as const;

/** /sales/installments: instalments of all sales, collection, late penalties, reminders and settings. */
export function InstallmentsPage() {
  const { can } = useSession();
  const toast = useToast();
  const queryClient = useQueryClient();
  const [status, setStatus] = useState("unpaid");
  const [customer, setCustomer] = useState<Person | null>(null);
  const { busy, run } = useBusyAction();
  const [receiving, setReceiving] = useState<InstallmentRow | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  usePreloadWhenIdle(SettingsDialog);

  const personId = customer?.id ?? null;
  const list = useQuery(installmentsQuery(status, personId));
  const rows = list.data ?? [];
  const late = rows.filter((r) => r.state === "late");

  const refresh = async () => {
    await Promise.all([
      queryClient.invalidateQueries({ queryKey: installmentKeys.all }),
      queryClient.invalidateQueries({ queryKey: DASHBOARD_KEY }),
    ]);
  };

  const receipt = useSettlementSubmit({
    // A receipt against another outstanding than the one shown (an earlier one went
    // through though its answer was lost) is another receipt, even for the same amount.
    request: (row: InstallmentRow, lines: PaymentLine[]) => ({
      path: `/installments/${row.id}/pay`,
      body: { payments: serializePayments(lines) },
      subject: row.outstanding,
    }),
    success: "قسط دریافت شد",
    onDone: async () => {
      setReceiving(null);
      await refresh();
    },
  });

  return (
    <div>
      <PageHeader
        title="اقساط و معوقات"
        description="سررسید اقساط فروش، دریافت قسط، جریمه دیرکرد و یادآوری پیامکی"
        actions={
          <>
            {can("sales.invoice.create") && (
              <Link href="/sales/installment-sale" className="rounded-lg border border-gray-300 px-4 py-2 text-sm dark:border-gray-600">
                فروش اقساطی
              </Link>
            )}
            {can("crm.manage") && (
              <Button
                variant="outline"
                loading={busy === "remind"}
                onClick={() =>
                  void run("remind", async () => {
                    const { sent } = await apiRequest<{ sent: number }>("/installments/remind", { method: "POST", body: { days: 3 } });
                    if (sent > 0) toast(`${toPersianDigits(sent)} پیامک یادآوری ارسال شد`, "success");
                    else toast("قسطی برای یادآوری نبود", "info");
                  })
                }
              >
                یادآوری پیامکی
              </Button>
            )}
            {can("sales.invoice.create") && (
              <Button
                variant="outline"
                loading={busy === "penalty"}
                onClick={() =>
                  void run("penalty", async () => {
                    const issued = await apiRequest<unknown[]>("/installments/penalties", {
                      method: "POST",
                      body: personId ? { personId } : {},
                    });
                    if (issued.length > 0) toast(`${toPersianDigits(issued.length)} فاکتور جریمه دیرکرد صادر شد`, "success");
                    else toast("جریمه‌ای برای صدور نبود", "info");
                    await refresh();
                  })
                }
              >
                صدور جریمه دیرکرد
              </Button>
            )}
            {can("settings.manage") && (
              <Button variant="ghost" onClick={() => setSettingsOpen(true)}>
                تنظیمات اقساط
              </Button>
            )}
          </>
        }
      />

      <div className="mb-4 grid gap-4 sm:grid-cols-3">
        <Card title="مانده اقساط این فهرست">
          <Money value={sumAmounts(rows.map((r) => r.outstanding))} />
        </Card>
        <Card title={`معوق (${toPersianDigits(late.length)} قسط)`}>
          <Money className="text-red-600 dark:text-red-400" value={sumAmounts(late.map((r) => r.outstanding))} />
        </Card>
        <Card title="جریمه دیرکرد قابل صدور">
          <Money value={sumAmounts(late.map((r) => r.penaltyDue))} />
        </Card>
      </div>

      <Card title="اقساط">
        <div className="mb-3 flex flex-wrap items-end gap-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" placeholder="همه مشتریان" value={customer} onChange={setCustomer} />
          </Field>
          <Field label="وضعیت قسط">
            <Select value={status} onChange={(e) => setStatus(e.target.value)}>
              {STATUS_FILTERS.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </Select>
          </Field>
        </div>
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "قسطی در این فهرست نیست",
            description: "در صفحه فروش یا «فروش اقساطی» مانده فاکتور را قسط‌بندی کنید.",
            action: can("sales.invoice.create") ? { label: "فروش اقساطی", href: "/sales/installment-sale" } : undefined,
          }}
        >
          {(items) => (
            <Table>
              <TableHead columns={["مشتری", "فاکتور", "قسط", "سررسید", "مبلغ", "مانده", "وضعیت", "جریمه", "چک", ""]} />
              <tbody>
                {items.map((r) => (
                  <tr key={r.id}>
                    <Td>
                      {r.person?.displayName ?? "—"}
                      {r.person?.mobile && <div className="text-xs text-gray-500 dark:text-gray-400"><Code kind="phone">{r.person.mobile}</Code></div>}
                    </Td>
                    <Td>
                      <Link className="text-[var(--kelvaro-primary-text)] underline" href={`/invoice?id=${r.invoice.id}`}>
                        {toPersianDigits(r.invoice.number)}
                      </Link>
                    </Td>
                    <Td>{toPersianDigits(r.row)}</Td>
                    <Td>{jalaliText(r.dueDate)}</Td>
                    <Td>
                      <Money value={r.amount} />
                    </Td>
                    <Td>
                      <Money value={r.outstanding} />
                    </Td>
                    <Td>
                      <StatusBadge map={INSTALLMENT_STATE} value={r.state} />
                      {r.daysLate > 0 && <div className="text-xs text-red-600">{`${toPersianDigits(r.daysLate)} روز دیرکرد`}</div>}
                    </Td>
                    <Td>{r.penaltyDue === "0" ? "—" : <Money value={r.penaltyDue} />}</Td>
                    {r.cheque ? <Td kind="code">{r.cheque.number}</Td> : <Td>—</Td>}
                    <Td>
                      {r.state !== "paid" && !r.cheque && can("treasury.receive") && (
                        <Button
                          size="sm"
                          onClick={() => setReceiving(r)}
                        >
                          دریافت قسط
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>

      <SettlementDialog
        open={receiving !== null}
        total={receiving ? BigInt(receiving.outstanding) : 0n}
        allowCredit={false}
        allowInstallments={false}
        title={receiving ? `دریافت قسط ${toPersianDigits(receiving.row)} — ${receiving.person?.displayName ?? ""}` : ""}
        busy={receipt.busy}
        onClose={() => setReceiving(null)}
        onConfirm={(lines) => void receipt.submit(receiving!, lines)}
      />
      {settingsOpen && <SettingsDialog onClose={() => setSettingsOpen(false)} />}
    </div>
  );
}
