"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  StatusFilter,
  Table,
  Td,
  Th,
  lazyPiece,
  usePreloadWhenIdle,
  lazyDialog,
  PageAction,
} from "@/frame/ui";
import { formatMeasure, toPersianDigits } from "@/framework/value";
import { lifecycleVocabulary } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import { cyclesQuery } from "./queries";

// The new cycle form and an opened cycle come once the page is idle, or when first wanted.
const NewCycleDialog = lazyDialog(() => import("./CycleDialogs").then((m) => m.NewCycleDialog));
const CycleCard = lazyPiece(() => import("./CycleCard").then((m) => m.CycleCard));

const { CYCLE_KIND_LABEL } = lifecycleVocabulary;

const LIST_STATES = { active: { label: "فعال" }, closed: { label: "بسته" } } as const;

function CycleList({
  status,
  onStatus,
  onOpen,
  onNew,
}: {
  status: string;
  onStatus: (s: string) => void;
  onOpen: (id: EntityId) => void;
  onNew: () => void;
}) {
  const list = useQuery(cyclesQuery(status));
  return (
    <Card title="دوره‌ها" actions={<StatusFilter map={LIST_STATES} value={status} onChange={onStatus} label="وضعیت دوره" />}>
      <ListView
        query={list}
        items={list.data}
        empty={{ title: "دوره‌ای نیست", description: "با «دوره جدید» جوجه‌ریزی، خرید دام یا کشت را شروع کنید.", action: { label: "دوره جدید", onClick: onNew } }}
      >
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>شماره</Th>
                <Th>دوره</Th>
                <Th>سن (روز)</Th>
                <Th>زنده/سطح</Th>
                <Th>تلفات</Th>
                <Th>FCR</Th>
                <Th>بهای دوره</Th>
                <Th>وضعیت</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)} className="cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800" onClick={() => onOpen(r.id)}>
                  <Td>{toPersianDigits(r.number)}</Td>
                  <Td>
                    <div className="font-medium">{r.title}</div>
                    <div className="text-xs text-gray-500 dark:text-gray-400">
                      {CYCLE_KIND_LABEL[r.kind] ?? r.kind}
                      {r.species ? ` — ${r.species}` : ""}
                    </div>
                  </Td>
                  <Td>{formatMeasure(r.kpi?.ageDays)}</Td>
                  <Td>{formatMeasure(r.kind === "livestock" ? r.kpi?.alive : r.startQty, { unit: r.unit })}</Td>
                  <Td>{r.kind === "livestock" ? formatMeasure(r.kpi?.mortalityPct) + (r.kpi?.mortalityPct == null ? "" : "٪") : "—"}</Td>
                  <Td>{formatMeasure(r.kpi?.fcr)}</Td>
                  <Td>
                    <Money value={r.inputCost} />
                  </Td>
                  <Td>{r.status === "active" ? <Badge tone="green">فعال</Badge> : <Badge>بسته</Badge>}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

/** Rearing and growing cycles: the list, a new cycle, and the open cycle's work. */
export function CyclesPage() {
  const [status, setStatus] = useState("active");
  const [openId, setOpenId] = useState<EntityId | null>(null);
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(NewCycleDialog, CycleCard);
  return (
    <div className="space-y-4">
      <PageHeader
        title="دوره‌های پرورش و کشت"
        description="بهای تمام‌شده هر دوره (خوراک، دارو، نهاده، دستمزد)، تلفات، وزن‌کشی، ضریب تبدیل و شاخص تولید، برداشت و فروش زنده"
        actions={<PageAction onClick={() => setCreating(true)}>دوره جدید</PageAction>}
      />
      <CycleList status={status} onStatus={setStatus} onOpen={setOpenId} onNew={() => setCreating(true)} />
      {openId !== null && <CycleCard key={String(openId)} id={openId} />}
      <NewCycleDialog
        open={creating}
        onClose={() => setCreating(false)}
        onStarted={(id) => {
          setStatus("active");
          setOpenId(id);
        }}
      />
    </div>
  );
}
