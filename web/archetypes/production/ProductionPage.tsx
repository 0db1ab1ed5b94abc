"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  ScopeAction,
  Card,
  Field,
  ListView,
  RecordView,
  Money,
  NumberInput,
  OpenRow,
  PageHeader,
  Select,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  cn,
  useBusyAction,
  useToast,
  lazyDialog,
  lazyPiece,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { formatQty } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import {
  PRODUCTION_STATUS_MAP,
  PRODUCTION_WRITE_KEYS,
  isZeroQty,
  positiveQty,
  type Bom,
  type MaterialPlan,
} from "./model";
import { bomsQuery, materialPlanQuery, productionOrdersQuery } from "./queries";

// The formula form and an opened order come once the page is idle, or when first wanted.
const BomDialog = lazyDialog(() => import("./BomDialog").then((m) => m.BomDialog));
const OrderCard = lazyPiece(() => import("./OrderCard").then((m) => m.OrderCard));

/** A unit cost in a notice: grouped by threes with ",", in Persian digits. */
function costText(amount: string | null | undefined): string {
  const text = (amount ?? "").trim();
  return /^-?\d+$/.test(text) ? formatMoney(BigInt(text)) : toPersianDigits(text);
}

const bomLabel = (b: Bom) => `${b.item} — ${b.name}`;

function PlanTable({ plan }: { plan: MaterialPlan }) {
  const direct = new Set(plan.direct.map((r) => String(r.itemId)));
  const exploded = plan.raw.some((r) => !direct.has(String(r.itemId)));
  return (
    <div className="mt-3">
      <Table>
        <thead>
          <tr>
            <Th>ماده</Th>
            <Th>نیاز</Th>
            <Th>موجودی</Th>
            <Th>کمبود</Th>
            <Th>بها</Th>
          </tr>
        </thead>
        <tbody>
          {plan.direct.map((r) => (
            <tr key={String(r.itemId)}>
              <Td>
                {r.item}
                {r.hasBom && " (نیمه‌ساخته)"}
              </Td>
              <Td>{formatQty(r.need)}</Td>
              <Td>{formatQty(r.stock)}</Td>
              <Td className={cn(!isZeroQty(r.shortage) && "font-bold text-red-600 dark:text-red-400")}>{formatQty(r.shortage)}</Td>
              <Td>
                <Money value={r.cost ?? null} />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
      {exploded && (
        <details className="mt-2 text-sm">
          <summary>مواد اولیه پس از باز کردن نیمه‌ساخته‌ها</summary>
          <ul className="mt-1 space-y-1">
            {plan.raw.map((r) => (
              <li key={String(r.itemId)}>
                {`${r.item}: ${formatQty(r.need)} (موجودی ${formatQty(r.stock)})`}
                {!isZeroQty(r.shortage) && <span className="text-red-600 dark:text-red-400">{` — کمبود ${formatQty(r.shortage)}`}</span>}
              </li>
            ))}
          </ul>
        </details>
      )}
    </div>
  );
}

function PlanCard({ boms, onOrderCreated }: { boms: Bom[]; onOrderCreated: (id: EntityId) => void }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [qtyText, setQtyText] = useState("");
  const bom = boms.find((b) => String(b.id) === chosenId) ?? boms[0];
  const qty = positiveQty(qtyText);
  const plan = useQuery({ ...materialPlanQuery(bom?.id, qty), enabled: !!bom && qty !== null });

  const quick = () =>
    run("quick", async () => {
      if (!bom || qty === null) return;
      const answer = await apiRequest<{ number: string; lastUnitCost: string }>("/x/production/quick", {
        method: "POST",
        body: { bomId: bom.id, qty },
      });
      toast(`تولید ${toPersianDigits(answer.number)} انجام شد — بهای هر واحد ${costText(answer.lastUnitCost)} ریال`, "success");
      await invalidateAfterWrite(qc, ...PRODUCTION_WRITE_KEYS);
    });

  const order = () =>
    run("order", async () => {
      if (!bom || qty === null) return;
      const answer = await apiRequest<{ id: EntityId; number: string }>("/x/production/orders", {
        method: "POST",
        body: { bomId: bom.id, qty },
      });
      toast(`سفارش تولید ${toPersianDigits(answer.number)} ثبت شد`, "success");
      onOrderCreated(answer.id);
      await invalidateAfterWrite(qc, ...PRODUCTION_WRITE_KEYS);
    });

  return (
    <Card title="تولید و برنامه‌ریزی مواد">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="فرمول ساخت">
          <Select aria-label="فرمول ساخت" value={bom ? String(bom.id) : ""} onChange={(e) => setChosenId(e.target.value)}>
            {boms.map((b) => (
              <option key={String(b.id)} value={String(b.id)}>
                {bomLabel(b)}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="مقدار تولید">
          <NumberInput aria-label="مقدار تولید" rule="plainQuantity" text={qtyText} onTextChange={(text) => setQtyText(text)} />
        </Field>
      </div>
      {bom && (
        <p className="mt-2 text-sm" data-testid="bom-summary">
          {"بهای استاندارد هر واحد: "}
          <Money value={bom.standardUnitCost} />
          {`، خروجی هر بچ ${formatQty(bom.outputQty)}`}
        </p>
      )}
      {qty !== null && (
        <RecordView query={plan}>
          {(p) => <PlanTable plan={p} />}
        </RecordView>
      )}
      <div className="mt-3 flex flex-wrap gap-2">
        <ScopeAction disabled={!bom || qty === null} loading={busy === "quick"} onClick={() => void quick()}>
          تولید سریع
        </ScopeAction>
        <ScopeAction notice={false} variant="outline" disabled={!bom || qty === null} loading={busy === "order"} onClick={() => void order()}>
          ثبت سفارش تولید
        </ScopeAction>
      </div>
      <p className="mt-2 text-xs text-gray-500 dark:text-gray-400">
        تولید سریع: حواله مواد استاندارد و رسید محصول در یک مرحله. سفارش تولید: مصرف مرحله‌ای، تحویل جزئی و انحراف مصرف.
      </p>
    </Card>
  );
}

function BomsCard({ boms, onEdit }: { boms: Bom[]; onEdit: (bom: Bom) => void }) {
  return (
    <Card title="فرمول‌های ساخت">
      {boms.length === 0 ? (
        <p className="text-sm text-gray-500 dark:text-gray-400">فرمولی نیست</p>
      ) : (
        <Table>
          <thead>
            <tr>
              <Th>محصول</Th>
              <Th>فرمول</Th>
              <Th>اجزا</Th>
              <Th>بهای واحد</Th>
              <Th>ویرایش</Th>
            </tr>
          </thead>
          <tbody>
            {boms.map((b) => (
              <tr key={String(b.id)}>
                <Td>{b.item}</Td>
                <Td>
                  {b.name}
                  {b.isDefault && " (پیش‌فرض)"}
                </Td>
                <Td>{joinParts(b.lines.map((l) => `${l.item} ${formatQty(l.qty)}`))}</Td>
                <Td>
                  <Money value={b.standardUnitCost} />
                </Td>
                <Td>
                  <Button size="sm" variant="outline" aria-label={`ویرایش ${b.name}`} onClick={() => onEdit(b)}>
                    ویرایش
                  </Button>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

function OrdersCard({
  status,
  onStatus,
  onOpen,
  openId,
}: {
  status: string;
  onStatus: (s: string) => void;
  onOpen: (id: EntityId) => void;
  openId: EntityId | null;
}) {
  const list = useQuery(productionOrdersQuery(status));
  return (
    <Card
      title="سفارش‌های تولید"
      actions={<StatusFilter label="وضعیت سفارش تولید" map={PRODUCTION_STATUS_MAP} value={status} onChange={onStatus} />}
    >
      <ListView query={list} items={list.data} empty={{ title: "سفارشی نیست", description: "سفارش تولید را در «تولید و برنامه‌ریزی مواد» ثبت کنید." }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>شماره</Th>
                <Th>محصول</Th>
                <Th>برنامه</Th>
                <Th>تولیدشده</Th>
                <Th>در جریان ساخت</Th>
                <Th>بهای واحد</Th>
                <Th>وضعیت</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((o) => (
                <OpenRow
                  key={String(o.id)}
                  label={toPersianDigits(o.number)}
                  selected={String(o.id) === String(openId)}
                  onOpen={() => onOpen(o.id)}
                >
                  <Td>{o.item}</Td>
                  <Td>{formatQty(o.plannedQty)}</Td>
                  <Td>{formatQty(o.producedQty)}</Td>
                  <Td>
                    <Money value={o.wip} />
                  </Td>
                  <Td>{o.unitCost ? <Money value={o.unitCost} /> : "—"}</Td>
                  <Td>
                    <StatusBadge map={PRODUCTION_STATUS_MAP} value={o.status} />
                  </Td>
                </OpenRow>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

export function ProductionPage() {
  const boms = useQuery(bomsQuery());
  const [status, setStatus] = useState<string>("in-progress");
  const [openId, setOpenId] = useState<EntityId | null>(null);
  const [dialog, setDialog] = useState<{ bom: Bom | null } | null>(null);
  usePreloadWhenIdle(BomDialog, OrderCard);

  return (
    <div className="space-y-4">
      <PageHeader
        title="تولید"
        description="فرمول ساخت (BOM)، نیاز مواد چندسطحی، سفارش تولید، مصرف مواد، جذب دستمزد و سربار و بهای تمام‌شده واقعی محصول"
        actions={<PageAction onClick={() => setDialog({ bom: null })}>فرمول ساخت جدید</PageAction>}
      />
      <ListView
        query={boms}
        items={boms.data}
        empty={{
          title: "هنوز فرمول ساختی تعریف نشده",
          description: "با «فرمول ساخت جدید» اجزای هر محصول را تعریف کنید.",
          action: { label: "فرمول ساخت جدید", onClick: () => setDialog({ bom: null }) },
        }}
      >
        {(rows) => (
          <PlanCard
            boms={rows as Bom[]}
            onOrderCreated={(id) => {
              setStatus("planned");
              setOpenId(id);
            }}
          />
        )}
      </ListView>
      {boms.data && <BomsCard boms={boms.data} onEdit={(bom) => setDialog({ bom })} />}
      <OrdersCard status={status} onStatus={setStatus} onOpen={setOpenId} openId={openId} />
      {openId !== null && <OrderCard key={String(openId)} id={openId} />}
      {dialog && <BomDialog open bom={dialog.bom} onClose={() => setDialog(null)} />}
    </div>
  );
}
