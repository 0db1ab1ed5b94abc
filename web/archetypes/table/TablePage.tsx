"use client";

import { useEffect, useMemo, useRef, useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { KeptDraftNotice, useKeptDraft } from "@/frame/drafts";
import {
  Badge,
  Button,
  ScopeAction,
  Card,
  Check,
  ErrorState,
  Field,
  Input,
  ListView,
  LoadingState,
  Money,
  NumberInput,
  PageHeader,
  RefusalScope,
  Select,
  cn,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
  type BadgeTone,
  QueryError,
} from "@/frame/ui";
import { tableServiceEngine } from "@/framework/engines";
import type { KitchenStatus, OrderType } from "@/framework/engines/tableService";
import { toPersianDecimal, toPersianDigits, type RialAmount } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import type { ChosenOptions } from "./ModifierDialog";
import type { ModifierGroup } from "./modifiers";
import { HallSettings } from "./HallSettings";
import {
  ORDER_KEYS,
  addOrderLines,
  addToCart,
  cartQty,
  checkoutBody,
  checkoutPath,
  createOrder,
  deliverOrder,
  fetchItemModifiers,
  hallAreas,
  lineOptionsLabel,
  moveKitchenLine,
  openLines,
  orderLineBody,
  orderTotals,
  previewCheckout,
  type CartLine,
  type CheckoutAnswer,
  type DiningTable,
  type TableOrder,
  type TableOrderLine,
} from "./orders";
import { diningTablesQuery, tableOrdersQuery, tableSettingsQuery } from "./queries";
import { keptHallSchema, nothingToSend, type HallDraft, type Selection } from "./keptDraft";

const { KITCHEN_LABEL, ORDER_TYPE_LABEL } = tableServiceEngine;

// The options dialog comes once the page is idle, or when first opened.
const ModifierDialog = lazyDialog(() => import("./ModifierDialog").then((m) => m.ModifierDialog));

const NOTHING: Selection = { kind: "none" };

const LINE_TONE: Partial<Record<KitchenStatus, BadgeTone>> = { ready: "green", served: "neutral" };

const typeLabel = (type: OrderType) => ORDER_TYPE_LABEL[type] ?? type;

/** A settlement under way: the preview's total and the lines it covers (none: the whole order). */
interface Settling {
  total: RialAmount;
  lineIds?: EntityId[];
}

function TableButton({ table, selected, onClick }: { table: DiningTable; selected: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={onClick}
      className={cn(
        "flex min-h-20 flex-col items-center justify-center gap-1 rounded-xl border-2 p-2 text-sm",
        table.order ? "border-amber-400 bg-amber-50 dark:bg-amber-900/20" : "border-gray-200 dark:border-gray-700",
        selected && "outline outline-2 outline-offset-2 outline-[var(--kelvaro-primary)]",
      )}
    >
      <strong>{table.name}</strong>
      {table.order ? (
        <>
          <Money value={table.order.total} />
          {table.order.ready > 0 && <Badge tone="green">{toPersianDigits(table.order.ready)} آماده</Badge>}
        </>
      ) : (
        <span className="text-gray-600 dark:text-gray-400">{`خالی، ${toPersianDigits(table.seats)} نفر`}</span>
      )}
    </button>
  );
}

function lineText(line: TableOrderLine): string {
  const extra = [lineOptionsLabel(line), (line.note ?? "").trim()].filter((s) => s !== "").join(" — ");
  return `${toPersianDecimal(line.qty)}× ${line.name}${extra ? ` (${extra})` : ""}`;
}

/** What the hall shows, which table or order is chosen, and the cart typed for it (kept on this device). */
function useHallState() {
  const tables = useQuery(diningTablesQuery());
  const orders = useQuery(tableOrdersQuery());
  const settings = useQuery(tableSettingsQuery());

  const [selection, setSelection] = useState<Selection>(NOTHING);
  const [cart, setCart] = useState<CartLine[]>([]);
  const [ticked, setTicked] = useState<string[]>([]);
  const lineKey = useRef(1);
  const [choosing, setChoosing] = useState<{ item: Item; groups: ModifierGroup[] } | null>(null);
  const [address, setAddress] = useState("");
  const [zone, setZone] = useState("");
  const [settling, setSettling] = useState<Settling | null>(null);

  // What is typed and not sent is kept on this device; nothing kept goes to the kitchen by itself.
  const typed = useMemo<HallDraft>(() => ({ selection, cart, address, zone }), [selection, cart, address, zone]);
  const kept = useKeptDraft("table-orders", typed, {
    schema: keptHallSchema,
    restore: (k) => {
      setSelection(k.selection);
      setCart(k.cart.map((l) => ({ ...l, key: lineKey.current++ })));
      setAddress(k.address);
      setZone(k.zone);
    },
    isEmpty: nothingToSend,
  });

  const select = (next: Selection) => {
    setSelection(next);
    setCart([]);
    setTicked([]);
    setSettling(null);
  };

  const tableList = tables.data ?? [];
  const orderList = orders.data ?? [];
  const selectedTable = selection.kind === "table" ? tableList.find((t) => String(t.id) === String(selection.id)) : undefined;
  const currentId = selection.kind === "table" ? selectedTable?.order?.id : selection.kind === "order" ? selection.id : undefined;
  const current = currentId === undefined ? undefined : orderList.find((o) => String(o.id) === String(currentId));
  // The tables (or the choice) name an order the list of open orders lacks: the
  // lists are read apart, so it may lag or have failed. Until it holds the order
  // nothing is offered for it, least of all a second order for the same table.
  const awaited = current === undefined && currentId !== undefined && currentId !== null ? String(currentId) : null;
  const askedFor = useRef<string | null>(null);
  const { refetch: refetchOrders } = orders;
  const ordersBusy = orders.isFetching;
  useEffect(() => {
    if (awaited === null) {
      askedFor.current = null;
      return;
    }
    // Read the orders once more for it, after any read under way.
    if (ordersBusy || askedFor.current === awaited) return;
    askedFor.current = awaited;
    void refetchOrders();
  }, [awaited, ordersBusy, refetchOrders]);
  const readAgain = () => {
    void tables.refetch();
    void refetchOrders();
  };
  const open = current ? openLines(current) : [];
  const tickedOpen = open.filter((l) => ticked.includes(String(l.id)));
  const newType: OrderType | null = current || awaited !== null
    ? null
    : selection.kind === "table"
      ? "dine-in"
      : selection.kind === "new"
        ? selection.type
        : null;

  const putInCart = (item: Item, chosen: ChosenOptions) => {
    setCart((c) => addToCart(c, { item: { id: item.id, name: item.name }, ...chosen }, lineKey.current++));
  };

  const pick = (item: Item | null) => {
    if (!item) return;
    void fetchItemModifiers(item.id).then((groups) => {
      if (groups.length === 0) putInCart(item, { modifiers: [], label: "", extra: 0n });
      else setChoosing({ item, groups });
    });
  };

  return {
    tables,
    orders,
    settings,
    selection,
    setSelection,
    select,
    selectedTable,
    current,
    awaited,
    readAgain,
    away: orderList.filter((o) => o.type !== "dine-in"),
    serviceBp: settings.data?.serviceBp ?? 0,
    zones: settings.data?.zones ?? [],
    newType,
    open,
    tickedOpen,
    ticked,
    setTicked,
    cart,
    setCart,
    cartRead: cart.map((l) => cartQty(l.qtyText)),
    address,
    setAddress,
    zone,
    setZone,
    settling,
    setSettling,
    choosing,
    setChoosing,
    putInCart,
    pick,
    typed,
    kept,
  };
}

type HallState = ReturnType<typeof useHallState>;

/** What the hall sends: the cart to the kitchen, a line moved on, the bill asked, an online order delivered. */
function useHallWrites(hall: HallState) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const { current, selection, newType, cart, cartRead, address, zone, typed, kept } = hall;

  const send = () =>
    run("send", async () => {
      // An order the list has not read yet is never opened a second time.
      if (hall.awaited !== null) return;
      const lines = cart.map((l, i) => {
        const read = cartRead[i];
        if (!read.ok) throw new Error(read.error);
        return orderLineBody({ itemId: l.item.id, qty: read.qty, note: l.note, modifiers: l.modifiers });
      });
      let created: EntityId | null = null;
      if (current) {
        await addOrderLines(current.id, lines);
      } else {
        const type: OrderType = newType ?? "takeaway";
        const answer = await createOrder({
          type,
          tableId: selection.kind === "table" ? selection.id : null,
          lines,
          address: address.trim() || null,
          zone: zone || null,
        });
        created = answer.id;
      }
      toast("به آشپزخانه ارسال شد", "success");
      hall.setCart([]);
      // Sent: any cart typed from here on is new typing.
      kept.saved({ ...typed, cart: [] });
      if (created !== null) {
        hall.setSelection({ kind: "order", id: created });
        hall.setTicked([]);
        hall.setAddress("");
        hall.setZone("");
      }
      await invalidateAfterWrite(qc, ...ORDER_KEYS);
    });

  const move = (line: TableOrderLine, to: KitchenStatus) =>
    run(`${line.id}-${to}`, async () => {
      await moveKitchenLine(line.id, to);
      await invalidateAfterWrite(qc, ...ORDER_KEYS);
    });

  const settle = (lineIds?: EntityId[]) =>
    run(lineIds ? "share" : "whole", async () => {
      if (!current) return;
      const { total } = await previewCheckout(current.id, lineIds);
      hall.setSettling({ total: BigInt(total), lineIds });
    });

  const deliver = () =>
    run("deliver", async () => {
      if (!current) return;
      await deliverOrder(current.id);
      toast("سفارش آنلاین تحویل شد", "success");
      hall.select(NOTHING);
      await invalidateAfterWrite(qc, ...ORDER_KEYS);
    });

  return { busy, send, move, settle, deliver };
}

type HallWrites = ReturnType<typeof useHallWrites>;

/** The floor: the tables by section, then the takeaway and delivery orders under way. */
function HallFloor({ hall }: { hall: HallState }) {
  const { tables, orders, selection, select, away } = hall;
  return (
    <div className="space-y-4">
      <ListView query={tables} items={tables.data} empty={{ title: "میزی تعریف نشده", description: "از بخش تنظیمات سالن میزها را بسازید." }}>
        {(rows) => (
          <div className="space-y-4">
            {hallAreas(rows).map(({ area, tables: inArea }) => (
              <Card key={area} title={area}>
                <div className="grid grid-cols-3 gap-2 sm:grid-cols-4 xl:grid-cols-6">
                  {inArea.map((t) => (
                    <TableButton
                      key={String(t.id)}
                      table={t}
                      selected={selection.kind === "table" && String(selection.id) === String(t.id)}
                      onClick={() => select({ kind: "table", id: t.id })}
                    />
                  ))}
                </div>
              </Card>
            ))}
          </div>
        )}
      </ListView>
      {away.length > 0 && (
        <Card title="بیرون‌بر و پیک">
          <div className="flex flex-wrap gap-2">
            {away.map((o) => (
              <Button
                key={String(o.id)}
                variant={selection.kind === "order" && String(selection.id) === String(o.id) ? "primary" : "outline"}
                onClick={() => select({ kind: "order", id: o.id })}
              >
                {`${typeLabel(o.type)} ${toPersianDigits(o.number)}`}
              </Button>
            ))}
          </div>
        </Card>
      )}
      <QueryError query={orders} />
    </div>
  );
}

/** The cart: what is added to the order and not sent yet, a delivery's address and zone, and the sending. */
function CartEditor({ hall, writes }: { hall: HallState; writes: HallWrites }) {
  const { cart, setCart, cartRead, newType, address, setAddress, zone, setZone, zones } = hall;
  return (
    <div className="mt-4 space-y-3">
      <ItemPicker label="افزودن آیتم منو" placeholder="افزودن غذا یا نوشیدنی…" value={null} onChange={hall.pick} />
      {cart.length > 0 && (
        <ul className="space-y-2">
          {cart.map((l, i) => {
            const read = cartRead[i];
            return (
              <li key={l.key} className="flex flex-wrap items-start gap-2 rounded-lg border border-gray-200 p-2 dark:border-gray-700">
                <div className="w-24">
                  <NumberInput
                    aria-label={`تعداد ${l.item.name}`}
                    rule="quantity"
                    text={l.qtyText}
                    onTextChange={(text) => setCart((c) => c.map((x) => (x.key === l.key ? { ...x, qtyText: text } : x)))}
                    onBlur={() => {
                      if (read.ok && read.qty !== l.qtyText) setCart((c) => c.map((x) => (x.key === l.key ? { ...x, qtyText: read.qty } : x)));
                    }}
                  />
                </div>
                <div className="min-w-32 flex-1">
                  <div>{l.item.name}</div>
                  {l.label && <div className="text-xs text-gray-600 dark:text-gray-400">{l.label}</div>}
                </div>
                <Input
                  className="w-40"
                  aria-label={`توضیح ${l.item.name}`}
                  placeholder="توضیح"
                  value={l.note}
                  onChange={(e) => setCart((c) => c.map((x) => (x.key === l.key ? { ...x, note: e.target.value } : x)))}
                />
                <Button variant="ghost" size="sm" aria-label={`حذف ${l.item.name}`} onClick={() => setCart((c) => c.filter((x) => x.key !== l.key))}>
                  ×
                </Button>
              </li>
            );
          })}
        </ul>
      )}
      {cart.length > 0 && newType === "delivery" && (
        <div className="grid gap-2 sm:grid-cols-2">
          <Field label="نشانی">
            <Input aria-label="نشانی پیک" value={address} onChange={(e) => setAddress(e.target.value)} />
          </Field>
          <Field label="محدوده">
            <Select aria-label="محدوده پیک" value={zone} onChange={(e) => setZone(e.target.value)}>
              <option value="">بدون هزینه پیک</option>
              {zones.map((z) => (
                <option key={z.name} value={z.name}>
                  {z.name}
                </option>
              ))}
            </Select>
          </Field>
        </div>
      )}
      {cart.length > 0 && (
        <ScopeAction disabled={!cartRead.every((r) => r.ok)} loading={writes.busy === "send"} onClick={() => void writes.send()}>
          ارسال به آشپزخانه
        </ScopeAction>
      )}
    </div>
  );
}

/** The bill of an order being served: its totals, and settling the whole or the lines ticked. */
function OrderBill({ hall, writes, order }: { hall: HallState; writes: HallWrites; order: TableOrder }) {
  const totals = orderTotals(order, hall.serviceBp);
  const { open, tickedOpen } = hall;
  const shareShown = tickedOpen.length >= 1 && tickedOpen.length < open.length;
  return (
    <div className="mt-4 space-y-1 border-t border-gray-200 pt-3 dark:border-gray-700" data-testid="order-totals">
      <TotalRow label="جمع" value={totals.subtotal} />
      {totals.service > 0n && <TotalRow label="حق سرویس" value={totals.service} />}
      {totals.delivery > 0n && <TotalRow label="پیک" value={totals.delivery} />}
      <TotalRow label="قابل پرداخت" value={totals.payable} strong />
      <div className="flex flex-wrap gap-2 pt-2">
        <ScopeAction disabled={open.length === 0} loading={writes.busy === "whole"} onClick={() => void writes.settle()}>
          تسویه و صدور فاکتور
        </ScopeAction>
        {shareShown && (
          <ScopeAction notice={false} variant="outline" loading={writes.busy === "share"} onClick={() => void writes.settle(tickedOpen.map((l) => l.id))}>
            {`تسویه سهم انتخابی (${toPersianDigits(tickedOpen.length)} قلم)`}
          </ScopeAction>
        )}
      </div>
    </div>
  );
}

/** The chosen table's or order's card: its lines, the cart and the bill. */
function OrderCard({ hall, writes }: { hall: HallState; writes: HallWrites }) {
  const { can } = useSession();
  const { current, selection, selectedTable, awaited, orders } = hall;
  if (awaited !== null) {
    return (
      <Card title={selection.kind === "table" ? `سفارش ${selectedTable?.name ?? ""}` : "سفارش"}>
        {/* Drawn here rather than by RecordView: the list read is the hall's, and the answer may come without this order. */}
        {orders.isFetching ? (
          <LoadingState label="در حال خواندن سفارش…" />
        ) : orders.isError ? (
          <ErrorState error={orders.error} onRetry={hall.readAgain} />
        ) : (
          <ErrorState message="این سفارش در فهرست سفارش‌های باز نیست" onRetry={hall.readAgain} />
        )}
      </Card>
    );
  }
  const title = current
    ? `سفارش ${toPersianDigits(current.number)} — ${current.tableName || typeLabel(current.type)}`
    : selection.kind === "table"
      ? `سفارش جدید ${selectedTable?.name ?? ""}`
      : selection.kind === "new"
        ? `سفارش جدید ${typeLabel(selection.type)}`
        : "سفارش";
  return (
    <Card title={title}>
      {selection.kind === "none" && <p className="text-gray-600 dark:text-gray-400">میز یا نوع سفارش را انتخاب کنید.</p>}

      {current && (
        <OrderLines
          order={current}
          ticked={hall.ticked}
          canVoid={can("sales.void")}
          busy={writes.busy}
          onTick={(id) => hall.setTicked((t) => (t.includes(id) ? t.filter((x) => x !== id) : [...t, id]))}
          onMove={(line, to) => void writes.move(line, to)}
        />
      )}

      {current?.prepaid && (
        <div className="mt-3 space-y-2">
          <p>
            سفارش آنلاین
            {current.channel ? ` (${current.channel})` : ""} — فاکتور قبلاً صادر شده است.
          </p>
          <Button loading={writes.busy === "deliver"} onClick={() => void writes.deliver()}>
            تحویل به پیک و بستن سفارش
          </Button>
        </div>
      )}

      {/* With nothing chosen, what is sent opens a takeaway order. The cart is a form of its own: a refused quantity holds back its sending, not the bill. */}
      {!current?.prepaid && (
        <RefusalScope>
          <CartEditor hall={hall} writes={writes} />
        </RefusalScope>
      )}

      {current && !current.prepaid && <OrderBill hall={hall} writes={writes} order={current} />}
    </Card>
  );
}

/** The settlement of the bill asked: the whole order or the lines ticked, its invoice on success. */
function CheckoutDialog({ hall, order }: { hall: HallState; order: TableOrder }) {
  const { settling } = hall;
  return (
    <SettleAndPost
      open={settling !== null}
      onClose={() => hall.setSettling(null)}
      total={settling?.total ?? 0n}
      allowCredit={false}
      title={settling?.lineIds ? `تسویه سهم از سفارش ${toPersianDigits(order.number)}` : `تسویه سفارش ${toPersianDigits(order.number)}`}
      path={checkoutPath(order.id)}
      body={checkoutBody(settling?.lineIds)}
      member="payments"
      success={(answer) => {
        const a = answer as CheckoutAnswer;
        return `فاکتور ${toPersianDigits(String(a.invoice.number))} صادر شد${a.closed ? "" : "؛ بقیه اقلام باز است"}`;
      }}
      invalidate={ORDER_KEYS}
      onDone={(answer) => {
        hall.setTicked([]);
        if ((answer as CheckoutAnswer).closed) hall.select(NOTHING);
      }}
    />
  );
}

/** The hall: the floor of tables, the chosen order with its cart and bill, the kitchen's moves and the settlement. */
export function TablePage() {
  const { can, tenantId } = useSession();
  const hall = useHallState();
  const writes = useHallWrites(hall);
  const { current, choosing, select } = hall;
  usePreloadWhenIdle(ModifierDialog, SettleAndPost);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سالن و سفارش‌ها"
        description="میز را انتخاب کنید، اقلام را به آشپزخانه بفرستید و در پایان تسویه کنید"
        actions={
          <div className="flex flex-wrap gap-2">
            <Button variant="outline" onClick={() => select({ kind: "new", type: "takeaway" })}>
              بیرون‌بر
            </Button>
            <Button variant="outline" onClick={() => select({ kind: "new", type: "delivery" })}>
              پیک
            </Button>
            <Link
              href="/x/kitchen"
              className="inline-flex items-center rounded-lg border border-gray-300 px-3 py-2 text-sm dark:border-gray-600"
            >
              نمایشگر آشپزخانه
            </Link>
          </div>
        }
      />
      <KeptDraftNotice draft={hall.kept} className="mb-0" />
      {/* The service charge and the delivery zones price the orders: a failure is said (the settings card says it to a manager). */}
      {!can("settings.manage") && <QueryError query={hall.settings} />}
      <div className="grid gap-4 lg:grid-cols-2">
        <HallFloor hall={hall} />
        <OrderCard hall={hall} writes={writes} />
      </div>

      {current && !current.prepaid && <CheckoutDialog hall={hall} order={current} />}

      {choosing && (
        <ModifierDialog
          itemName={choosing.item.name}
          groups={choosing.groups}
          onClose={() => hall.setChoosing(null)}
          onAdd={(chosen) => {
            hall.putInCart(choosing.item, chosen);
            hall.setChoosing(null);
          }}
        />
      )}

      {can("settings.manage") && <HallSettings settings={hall.settings} tenantId={tenantId} />}
    </div>
  );
}

function TotalRow({ label, value, strong }: { label: string; value: RialAmount; strong?: boolean }) {
  return (
    <div className={cn("flex justify-between", strong && "font-bold")}>
      <span>{label}</span>
      <Money value={value} />
    </div>
  );
}

function OrderLines({
  order,
  ticked,
  canVoid,
  busy,
  onTick,
  onMove,
}: {
  order: TableOrder;
  ticked: string[];
  canVoid: boolean;
  busy: string | null;
  onTick: (id: string) => void;
  onMove: (line: TableOrderLine, to: KitchenStatus) => void;
}) {
  return (
    <ul className="space-y-2">
      {order.lines.map((line) => {
        const cancelled = line.kitchenStatus === "cancelled";
        const settled = !!line.invoiceId && !order.prepaid;
        const tickable = !order.prepaid && !cancelled && !line.invoiceId;
        return (
          <li key={String(line.id)} className={cn("flex flex-wrap items-center gap-2", (cancelled || settled) && "opacity-60")}>
            {tickable && (
              <Check aria-label={`سهم ${line.name}`} checked={ticked.includes(String(line.id))} onChange={() => onTick(String(line.id))} />
            )}
            <span className={cn("flex-1", cancelled && "line-through")}>{lineText(line)}</span>
            {settled && <Badge tone="neutral">تسویه‌شده</Badge>}
            <Badge tone={LINE_TONE[line.kitchenStatus] ?? "amber"}>{KITCHEN_LABEL[line.kitchenStatus] ?? line.kitchenStatus}</Badge>
            {line.kitchenStatus === "ready" && (
              <Button size="sm" variant="outline" loading={busy === `${line.id}-served`} onClick={() => onMove(line, "served")}>
                سرو
              </Button>
            )}
            {canVoid && (line.kitchenStatus === "new" || line.kitchenStatus === "preparing") && (
              <Button size="sm" variant="outline" loading={busy === `${line.id}-cancelled`} onClick={() => onMove(line, "cancelled")}>
                لغو
              </Button>
            )}
          </li>
        );
      })}
    </ul>
  );
}
