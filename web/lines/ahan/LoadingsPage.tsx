"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Button,
  Card,
  JoinedParts,
  ListView,
  OPEN_STATUSES,
  PageHeader,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, readServiceRial } from "@/framework/value";
import { weightText } from "./model";
import { SteelLine } from "./shared";
import { cancelLoading, loadingInvoicePreview, loadingsQuery, loadingInvoiceSettlement } from "./queries";
import {
  LOADING_PRICING,
  LOADING_STATUS,
  loadingActions,
  typedWeight,
  type LoadingAction,
  type LoadingPricing,
  type LoadingStatus,
  type SteelLoading,
  type WeighStage,
} from "./loadingNotes";
import { LazySettleAndPost } from "@/shared/settlement";

export { LOADING_PRICING, LOADING_STATUS, loadingActions, typedWeight };
export type { LoadingAction, LoadingPricing, LoadingStatus, SteelLoading, WeighStage };

// The dialogs come once the page is idle, or when first opened.
const NewLoadingDialog = lazyDialog(() => import("./LoadingDialogs").then((m) => m.NewLoadingDialog));
const WeighDialog = lazyDialog(() => import("./LoadingDialogs").then((m) => m.WeighDialog));
const CancelLoadingDialog = lazyDialog(() => import("./LoadingDialogs").then((m) => m.CancelLoadingDialog));
const PreviewErrorDialog = lazyDialog(() => import("./LoadingDialogs").then((m) => m.PreviewErrorDialog));
const InvoiceDialog = LazySettleAndPost;

const FILTER = { invoiced: { label: "فاکتورشده" }, cancelled: { label: "لغوشده" } };

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function LoadingsPage() {
  return (
    <SteelLine>
      <Loadings />
    </SteelLine>
  );
}

function Loadings() {
  const { can } = useSession();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(OPEN_STATUSES);
  const [creating, setCreating] = useState(false);
  const [weighing, setWeighing] = useState<{ loading: SteelLoading; stage: WeighStage } | null>(null);
  const [cancelling, setCancelling] = useState<SteelLoading | null>(null);
  const [invoice, setInvoice] = useState<{ loading: SteelLoading; total: bigint; open: boolean } | null>(null);
  const [previewError, setPreviewError] = useState<string | null>(null);
  const list = useQuery(loadingsQuery(status));
  const acting = can("sales.invoice.create");
  usePreloadWhenIdle(NewLoadingDialog, WeighDialog, CancelLoadingDialog, PreviewErrorDialog, InvoiceDialog);

  const startInvoice = (loading: SteelLoading) =>
    run("invoice-" + loading.id, async () => {
      let total: bigint | null;
      try {
        const preview = await loadingInvoicePreview(loading.id);
        total = readServiceRial(preview.total);
      } catch (error) {
        setPreviewError(errorText(error));
        return;
      }
      setInvoice({ loading, total: total ?? 0n, open: true });
    });

  const cancel = async () => {
    if (!cancelling) return false;
    await cancelLoading(qc, cancelling.id);
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="حواله بارگیری و باسکول"
        description="ثبت حواله به شاخه، توزین خالی و پر کامیون و صدور فاکتور به وزن باسکول"
        actions={acting && <PageAction onClick={() => setCreating(true)}>حواله جدید</PageAction>}
      />
      <Card
        title="حواله‌ها"
        actions={<StatusFilter label="وضعیت حواله" map={FILTER} value={status} onChange={setStatus} openLabel="باز" />}
      >
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "حواله‌ای نیست",
            description: "برای هر بار کامیون یک حواله بزنید؛ وزن خالی و پر در باسکول ثبت و فاکتور به وزن واقعی صادر می‌شود.",
            action: acting ? { label: "حواله جدید", onClick: () => setCreating(true) } : undefined,
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["حواله", "مشتری و کامیون", "اقلام", "وزن تئوری", "باسکول", "وضعیت", ""]} />
              <tbody>
                {rows.map((l) => (
                  <LoadingRow
                    key={l.id}
                    loading={l}
                    acting={acting}
                    busy={busy}
                    onWeigh={(stage) => setWeighing({ loading: l, stage })}
                    onInvoice={() => void startInvoice(l)}
                    onCancel={() => setCancelling(l)}
                  />
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>

      {creating && <NewLoadingDialog onClose={() => setCreating(false)} />}
      {weighing && <WeighDialog loading={weighing.loading} stage={weighing.stage} onClose={() => setWeighing(null)} />}

      <CancelLoadingDialog open={cancelling !== null} onClose={() => setCancelling(null)} onConfirm={cancel} />
      <PreviewErrorDialog open={previewError !== null} message={previewError ?? ""} onClose={() => setPreviewError(null)} />

      {invoice && (
        <InvoiceDialog
          open={invoice.open}
          onClose={() => setInvoice((i) => (i ? { ...i, open: false } : i))}
          total={invoice.total}
          allowCredit
          title={`فاکتور حواله ${toPersianDigits(invoice.loading.number)} — ${invoice.loading.person.displayName}`}
          write={loadingInvoiceSettlement(invoice.loading.id)}
          success={(answer) => `فاکتور ${toPersianDigits((answer as { invoice?: { number?: unknown } }).invoice?.number ?? "")} صادر شد`}
          onDone={() => setInvoice(null)}
        />
      )}
    </div>
  );
}

/** One loading note: the customer and truck, the sections, the weights, its status and its steps. */
function LoadingRow({
  loading: l,
  acting,
  busy,
  onWeigh,
  onInvoice,
  onCancel,
}: {
  loading: SteelLoading;
  acting: boolean;
  busy: string | null;
  onWeigh: (stage: WeighStage) => void;
  onInvoice: () => void;
  onCancel: () => void;
}) {
  return (
    <tr data-testid={`loading-${l.number}`}>
      <Td>
        <div>{toPersianDigits(l.number)}</div>
        <div className={muted}>{formatJalali(new Date(l.createdAt), "MM/dd HH:mm")}</div>
      </Td>
      <Td>
        <div>{l.person.displayName}</div>
        <div className={muted}>
          {l.driver || l.plate || l.destination ? (
            <JoinedParts parts={[l.driver, l.plate ? <Code>{l.plate}</Code> : "", l.destination]} />
          ) : (
            "—"
          )}
        </div>
      </Td>
      <Td>
        {l.lines.map((line) => (
          <div key={line.id}>
            {`${line.name} × ${toPersianDigits(line.pieces)}`}
            {line.actualKg !== null && line.actualKg !== undefined && ` (${weightText(line.actualKg)} کیلو)`}
          </div>
        ))}
        {l.cuts > 0 && <div className={muted}>{`${toPersianDigits(l.cuts)} برش`}</div>}
      </Td>
      <Td>
        <div>{weightText(l.theoreticalKg)}</div>
        <div className={muted}>{LOADING_PRICING[l.pricing]?.list ?? l.pricing}</div>
      </Td>
      <Td>
        <div>{l.tareKg ? `خالی ${weightText(l.tareKg)}` : "—"}</div>
        {l.grossKg && <div>{`پر ${weightText(l.grossKg)}`}</div>}
        {l.netKg && <NetCell loading={l} />}
      </Td>
      <Td>
        <StatusBadge map={LOADING_STATUS} value={l.status} />
        {l.invoiceNumber !== null && l.invoiceNumber !== undefined && (
          <div className={muted}>{`فاکتور ${toPersianDigits(l.invoiceNumber)}`}</div>
        )}
      </Td>
      <Td>
        {acting && (
          <div className="flex flex-wrap gap-1">
            {loadingActions(l.pricing, l.status).map((action) => (
              <RowAction
                key={action}
                action={action}
                loading={l}
                busy={busy}
                onWeigh={onWeigh}
                onInvoice={onInvoice}
                onCancel={onCancel}
              />
            ))}
          </div>
        )}
      </Td>
    </tr>
  );
}

function NetCell({ loading }: { loading: SteelLoading }) {
  const diff = loading.diffPercent;
  const far = diff !== null && diff !== undefined && Math.abs(diff) > 2;
  return (
    <div className={far ? "text-xs text-red-700 dark:text-red-400" : muted}>
      {`خالص ${weightText(loading.netKg)}`}
      {diff !== null && diff !== undefined && ` (${toPersianDigits(diff)}٪)`}
    </div>
  );
}

const ACTION_LABELS: Readonly<Record<LoadingAction, string>> = {
  tare: "وزن خالی",
  gross: "وزن پر",
  invoice: "صدور فاکتور",
  cancel: "لغو",
};

function RowAction({
  action,
  loading,
  busy,
  onWeigh,
  onInvoice,
  onCancel,
}: {
  action: LoadingAction;
  loading: SteelLoading;
  busy: string | null;
  onWeigh: (stage: WeighStage) => void;
  onInvoice: () => void;
  onCancel: () => void;
}) {
  const label = ACTION_LABELS[action];
  const name = `${label} حواله ${toPersianDigits(loading.number)}`;
  if (action === "tare" || action === "gross") {
    return (
      <Button size="sm" variant="secondary" aria-label={name} onClick={() => onWeigh(action)}>
        {label}
      </Button>
    );
  }
  if (action === "invoice") {
    return (
      <Button size="sm" aria-label={name} loading={busy === "invoice-" + loading.id} onClick={onInvoice}>
        {label}
      </Button>
    );
  }
  return (
    <Button size="sm" variant="ghost" aria-label={name} onClick={onCancel}>
      {label}
    </Button>
  );
}

