"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { brokerageEngine, type DealStatus } from "@/framework/engines";
import { PARTS_SEPARATOR, toPersianDigits } from "@/framework/value";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Badge, Button, Code, Money, Td, useHotkey, useToast, type BadgeTone, useBusyAction, lazyDialog } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { StatusCard, StatusCell, useListRefresh } from "./StatusCard";
import { amountOf, DEALS_KEY, sideLabels, type CommissionInvoice, type Deal } from "./model";
import { dealsQuery } from "./queries";

/** The new deal form comes once the page is idle, or when first opened. */
export const NewDealDialog = lazyDialog(() => import("./NewDealDialog").then((m) => m.NewDealDialog));

const { DEAL_LABEL, DEAL_STATUSES, DEAL_STATUS_LABEL } = brokerageEngine;

const STATUS_TONE: Record<string, BadgeTone> = { signed: "green", draft: "blue" };

/** The invoice being collected: the amount still unpaid on it. */
interface Collection {
  invoice: CommissionInvoice;
  due: bigint;
}

function CommissionCell({
  fee,
  draft,
  invoice,
  onCollect,
}: {
  fee: string;
  draft: boolean;
  invoice: CommissionInvoice | null;
  onCollect: (c: Collection) => void;
}) {
  if (draft) return <Money value={fee} />;
  if (!invoice) return <>—</>;
  const due = amountOf(invoice.total) - amountOf(invoice.paidAmount);
  return (
    <div className="flex flex-col items-start gap-1">
      <span className="whitespace-nowrap">
        فاکتور {toPersianDigits(invoice.number)}، <Money value={invoice.total} />
      </span>
      {invoice.status === "void" ? (
        <Badge>باطل</Badge>
      ) : due > 0n ? (
        <Button size="sm" variant="outline" onClick={() => onCollect({ invoice, due })}>
          دریافت
        </Button>
      ) : (
        <Badge tone="green">تسویه</Badge>
      )}
    </div>
  );
}

/** The deals: status filter, the table with signing, cancelling and collecting commissions, and the new deal. */
export function DealsCard() {
  const { can } = useSession();
  const toast = useToast();
  const [status, setStatus] = useState<DealStatus | "">("");
  const [creating, setCreating] = useState(false);
  const { busy: busyId, run } = useBusyAction();
  const [collect, setCollect] = useState<Collection | null>(null);

  const deals = useQuery(dealsQuery(status));

  useHotkey("Alt+N", () => setCreating(true));

  const refresh = useListRefresh(DEALS_KEY);

  const act = (id: string, send: () => Promise<unknown>, notice: string) =>
    run(id, async () => {
      await send();
      toast(notice, "success");
      await refresh();
    });

  const sign = (deal: Deal) => {
    const code = window.prompt("کد رهگیری قرارداد (اختیاری)");
    // Cancel on the prompt abandons the signing; OK, even with nothing typed, signs.
    if (code === null) return;
    void act(
      deal.id,
      () => apiRequest(`/x/brokerage/deals/${deal.id}/sign`, { method: "POST", body: { trackingCode: code } }),
      "قرارداد ثبت و فاکتور کمیسیون صادر شد",
    );
  };

  const cancel = (deal: Deal) => {
    const answer = window.prompt("علت لغو/فسخ");
    const reason = (answer ?? "").trim();
    if (reason.length <= 1) return;
    void act(
      deal.id,
      () => apiRequest(`/x/brokerage/deals/${deal.id}/cancel`, { method: "POST", body: { reason } }),
      "معامله لغو شد",
    );
  };

  const openCollection = (c: Collection) => {
    setCollect(c);
  };

  const payment = useSettlementSubmit({
    request: (invoice: CommissionInvoice, lines: PaymentLine[]) => ({
      path: `/invoices/${invoice.id}/pay`,
      body: { payments: serializePayments(lines) },
    }),
    success: "کمیسیون دریافت شد",
    onDone: async () => {
      setCollect(null);
      await refresh();
    },
  });

  const row = (d: Deal) => {
    const sides = sideLabels(d.kind);
    const draft = d.status === "draft";
    return (
      <tr key={d.id}>
        <Td>{toPersianDigits(d.number)}</Td>
        <Td>
          <div className="font-bold">{d.title}</div>
          <div className="text-xs text-gray-500 dark:text-gray-400">
            {DEAL_LABEL[d.kind] ?? d.kind}
            {d.trackingCode ? (
              <>
                {PARTS_SEPARATOR + "کد رهگیری "}
                <Code>{d.trackingCode}</Code>
              </>
            ) : null}
          </div>
        </Td>
        <Td>
          <div>{`${sides.first}: ${d.seller}`}</div>
          <div>{`${sides.second}: ${d.buyer}`}</div>
        </Td>
        <Td>
          {d.kind === "rent" ? (
            <>
              <div>
                رهن <Money value={d.deposit} />
              </div>
              <div>
                اجاره <Money value={d.rent} />
              </div>
            </>
          ) : (
            <Money value={d.value} />
          )}
        </Td>
        <Td>
          <CommissionCell fee={d.sellerFee} draft={draft} invoice={d.sellerInvoice} onCollect={openCollection} />
        </Td>
        <Td>
          <CommissionCell fee={d.buyerFee} draft={draft} invoice={d.buyerInvoice} onCollect={openCollection} />
        </Td>
        <Td>
          {d.agent ? (
            <>
              <div>{d.agent}</div>
              <div className="text-xs">
                <Money value={d.agentShare} />
              </div>
            </>
          ) : (
            "—"
          )}
        </Td>
        <StatusCell status={d.status} labels={DEAL_STATUS_LABEL} tones={STATUS_TONE}>
          {draft && (
            <Button size="sm" disabled={busyId === d.id} onClick={() => sign(d)}>
              ثبت قرارداد
            </Button>
          )}
          {d.status !== "cancelled" && can("sales.void") && (
            <Button size="sm" variant="ghost" disabled={busyId === d.id} onClick={() => cancel(d)}>
              لغو
            </Button>
          )}
        </StatusCell>
      </tr>
    );
  };

  return (
    <StatusCard
      title="معاملات"
      filterLabel="وضعیت معامله"
      statuses={DEAL_STATUSES}
      labels={DEAL_STATUS_LABEL}
      status={status}
      onStatus={setStatus}
      action={{ label: "معامله جدید", shortcut: "Alt+N", onClick: () => setCreating(true) }}
      query={deals}
      items={deals.data}
      empty="معامله‌ای ثبت نشده"
      columns={["شماره", "موضوع", "طرفین", "مبلغ", "کمیسیون طرف اول", "کمیسیون طرف دوم", "مشاور"]}
      row={row}
    >
      <NewDealDialog open={creating} onClose={() => setCreating(false)} onSaved={refresh} />
      {collect && (
        <SettlementDialog
          open
          total={collect.due}
          allowCredit={false}
          allowInstallments={false}
          title={`دریافت کمیسیون — فاکتور ${toPersianDigits(collect.invoice.number)}`}
          busy={payment.busy}
          onClose={() => setCollect(null)}
          onConfirm={(lines) => void payment.submit(collect.invoice, lines)}
        />
      )}
    </StatusCard>
  );
}
