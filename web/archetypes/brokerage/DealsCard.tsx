"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { brokerageEngine, type DealStatus } from "@/framework/engines";
import { PARTS_SEPARATOR, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Badge, Button, Code, Money, Td, useHotkey, useToast, type BadgeTone, useBusyAction, lazyDialog } from "@/frame/ui";
import { SettlementDialog, useSettlementSubmit } from "@/shared/settlement";
import { StatusCard, StatusCell } from "./StatusCard";
import { sideLabels, type CommissionInvoice, type Deal } from "./model";
import { cancelDeal, commissionPaymentRequest, dealsQuery, dealsWritten, signDeal } from "./queries";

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
  const due = serviceRialOrZero(invoice.total) - serviceRialOrZero(invoice.paidAmount);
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

/** A deal's row: its parties, amounts, both commissions and what can be done with it. */
function DealRow({
  deal: d,
  busy,
  canVoid,
  onSign,
  onCancel,
  onCollect,
}: {
  deal: Deal;
  busy: boolean;
  canVoid: boolean;
  onSign: (deal: Deal) => void;
  onCancel: (deal: Deal) => void;
  onCollect: (c: Collection) => void;
}) {
  const sides = sideLabels(d.kind);
  const draft = d.status === "draft";
  return (
    <tr>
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
        <CommissionCell fee={d.sellerFee} draft={draft} invoice={d.sellerInvoice} onCollect={onCollect} />
      </Td>
      <Td>
        <CommissionCell fee={d.buyerFee} draft={draft} invoice={d.buyerInvoice} onCollect={onCollect} />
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
          <Button size="sm" disabled={busy} onClick={() => onSign(d)}>
            ثبت قرارداد
          </Button>
        )}
        {d.status !== "cancelled" && canVoid && (
          <Button size="sm" variant="ghost" disabled={busy} onClick={() => onCancel(d)}>
            لغو
          </Button>
        )}
      </StatusCell>
    </tr>
  );
}

/** The deals: status filter, the table with signing, cancelling and collecting commissions, and the new deal. */
export function DealsCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const [status, setStatus] = useState<DealStatus | "">("");
  const [creating, setCreating] = useState(false);
  const { busy: busyId, run } = useBusyAction();
  const [collect, setCollect] = useState<Collection | null>(null);

  const deals = useQuery(dealsQuery(status));

  useHotkey("Alt+N", () => setCreating(true));

  const act = (id: string, send: () => Promise<unknown>, notice: string) =>
    run(id, async () => {
      await send();
      toast(notice, "success");
    });

  const sign = (deal: Deal) => {
    const code = window.prompt("کد رهگیری قرارداد (اختیاری)");
    // Cancel on the prompt abandons the signing; OK, even with nothing typed, signs.
    if (code === null) return;
    void act(deal.id, () => signDeal(qc, deal.id, { trackingCode: code }), "قرارداد ثبت و فاکتور کمیسیون صادر شد");
  };

  const cancel = (deal: Deal) => {
    const answer = window.prompt("علت لغو/فسخ");
    const reason = (answer ?? "").trim();
    if (reason.length <= 1) return;
    void act(deal.id, () => cancelDeal(qc, deal.id, { reason }), "معامله لغو شد");
  };

  const payment = useSettlementSubmit({
    request: commissionPaymentRequest,
    success: "کمیسیون دریافت شد",
    onDone: async () => {
      setCollect(null);
      await dealsWritten(qc);
    },
  });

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
      row={(d) => (
        <DealRow key={d.id} deal={d} busy={busyId === d.id} canVoid={can("sales.void")} onSign={sign} onCancel={cancel} onCollect={setCollect} />
      )}
    >
      <NewDealDialog open={creating} onClose={() => setCreating(false)} />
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
