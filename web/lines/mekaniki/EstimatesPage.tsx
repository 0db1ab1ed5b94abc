"use client";

import { useState } from "react";
import { Plus, Settings } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
  PageAction,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { ESTIMATE_STATUS, type EstimateStatus, type GarageEstimate } from "./model";
import { estimateKeys, estimatesQuery } from "./queries";
import { GarageLine } from "./shared";

// The dialogs come once the page is idle, or when first opened.
const NewEstimateDialog = lazyDialog(() => import("./EstimateDialogs").then((m) => m.NewEstimateDialog));
const RatesDialog = lazyDialog(() => import("./EstimateDialogs").then((m) => m.RatesDialog));

const STATUS_CHOICES: ReadonlyArray<readonly [string, string]> = [
  ["pending", "در انتظار"],
  ["approved", "تأییدشده"],
  ["rejected", "ردشده"],
  ["all", "همه"],
];

export function EstimatesPage() {
  return (
    <GarageLine>
      <Estimates />
    </GarageLine>
  );
}

function Estimates() {
  const { can } = useSession();
  const [status, setStatus] = useState("pending");
  const [creating, setCreating] = useState(false);
  const [ratesOpen, setRatesOpen] = useState(false);
  usePreloadWhenIdle(NewEstimateDialog, RatesDialog);
  const list = useQuery(estimatesQuery(status));

  return (
    <div className="space-y-4">
      <PageHeader
        title="برآورد و تأیید مشتری"
        description="برآورد قطعه، اجرت و صافکاری/نقاشی؛ پیوند پیامکی برای تأیید آنلاین مشتری"
        actions={
          <>
            {can("sales.invoice.create") && (
              <PageAction onClick={() => setCreating(true)}>
                <Plus className="size-4" aria-hidden />
                برآورد جدید
              </PageAction>
            )}
            {can("settings.manage") && (
              <Button variant="secondary" aria-label="نرخ‌های بدنه" title="نرخ‌های بدنه" onClick={() => setRatesOpen(true)}>
                <Settings className="size-4" aria-hidden />
              </Button>
            )}
          </>
        }
      />
      <Card>
        <div className="mb-3 max-w-xs">
          <Select aria-label="وضعیت برآورد" value={status} onChange={(e) => setStatus(e.target.value)}>
            {STATUS_CHOICES.map(([value, text]) => (
              <option key={value} value={value}>
                {text}
              </option>
            ))}
          </Select>
        </div>
        <ListView query={list} items={list.data} empty={{ title: "برآوردی نیست", action: can("sales.invoice.create") ? { label: "برآورد جدید", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => <EstimateTable rows={rows} />}
        </ListView>
      </Card>
      {creating && <NewEstimateDialog onClose={() => setCreating(false)} />}
      {ratesOpen && <RatesDialog onClose={() => setRatesOpen(false)} />}
    </div>
  );
}

function EstimateTable({ rows }: { rows: readonly GarageEstimate[] }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const decide = (row: GarageEstimate, approve: boolean) =>
    run(row.id, async () => {
      await apiRequest(`/mekaniki/estimates/${row.id}/decide`, { method: "POST", body: { approve } });
      toast(approve ? "برآورد تأیید و به کارت کار اضافه شد" : "برآورد رد شد", "success");
      await invalidateAfterWrite(qc, estimateKeys.all);
    });

  return (
    <Table>
      <thead>
        <tr>
          <Th>کارت</Th>
          <Th>خودرو</Th>
          <Th>مشتری</Th>
          <Th>تاریخ</Th>
          <Th>مبلغ</Th>
          <Th>وضعیت</Th>
          <Th />
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => {
          const known = ESTIMATE_STATUS[row.status as EstimateStatus];
          return (
            <tr key={row.id}>
              <Td>{toPersianDigits(row.job?.number ?? 0)}</Td>
              <Td>{row.job?.subject ?? ""}</Td>
              <Td>{row.job?.customer ?? ""}</Td>
              <Td>
                <div>{formatJalali(row.createdAt, "MM/dd HH:mm")}</div>
                {row.sentAt && <div className="text-xs text-gray-500 dark:text-gray-400">پیامک شد</div>}
              </Td>
              <Td>
                <Money value={row.total} />
              </Td>
              <Td>
                <Badge tone={known?.tone ?? "amber"}>{known?.label ?? row.status}</Badge>
                {row.decidedBy && <div className="text-xs text-gray-500 dark:text-gray-400">{row.decidedBy}</div>}
              </Td>
              <Td>
                {row.status === "pending" && can("sales.invoice.create") && (
                  <div className="flex gap-2">
                    <Button size="sm" disabled={busy !== null} onClick={() => void decide(row, true)}>
                      تأیید تلفنی
                    </Button>
                    <Button size="sm" variant="danger" disabled={busy !== null} onClick={() => void decide(row, false)}>
                      رد
                    </Button>
                  </div>
                )}
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}
