"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  AsyncCombobox,
  Button,
  Card,
  DateInput,
  Field,
  Input,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Textarea,
  Th,
  localNoonTimestamp,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
  FormDialog,
  ViewDialog,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import { useDeliveryStep, useQuotedSale } from "@/shared/settlement";
import { lookupItems, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { readRoster, rosterSummary, type TeamPlayer } from "./roster";
import { TEAM_ORDERS_KEY, teamOrdersQuery } from "./queries";

export type TeamOrderStatus = "pending" | "printing" | "ready" | "delivered" | "cancelled";

/** One team order of the list. */
export interface TeamOrder {
  id: string;
  number: number;
  teamName: string;
  customer: string;
  model: string;
  counts: Record<string, number>;
  dueAt: string;
  total: string;
  remaining: string;
  status: TeamOrderStatus;
  players: TeamPlayer[];
}

/** The statuses with their badge and the page's step toward the next one. */
export const TEAM_ORDER_STATUSES: Readonly<Record<TeamOrderStatus, { label: string; tone: BadgeTone; next?: { label: string; to: TeamOrderStatus } }>> = {
  pending: { label: "در انتظار", tone: "neutral", next: { label: "شروع چاپ", to: "printing" } },
  printing: { label: "در حال چاپ", tone: "blue", next: { label: "آماده شد", to: "ready" } },
  ready: { label: "آماده تحویل", tone: "amber", next: { label: "تحویل", to: "delivered" } },
  delivered: { label: "تحویل شد", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
};

export { TEAM_ORDERS_KEY } from "./queries";
const WRITE_KEYS = [TEAM_ORDERS_KEY];
const DEFAULT_PRINT_FEE = 450_000n;

const muted = "text-xs text-gray-600 dark:text-gray-400";
const countsText = (counts: Record<string, number>) =>
  Object.entries(counts ?? {})
    .map(([size, n]) => `${size}: ${toPersianDigits(n)}`)
    .join("، ");

export function TeamsPage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [creating, setCreating] = useState(false);
  const [players, setPlayers] = useState<TeamOrder | null>(null);
  const list = useQuery(teamOrdersQuery());
  const delivery = useDeliveryStep({ invalidate: WRITE_KEYS });
  const acting = can("sales.invoice.create");

  const step = (order: TeamOrder, to: TeamOrderStatus) => {
    const label = TEAM_ORDER_STATUSES[to].label;
    if (to === "delivered") {
      delivery.start({
        path: `/varzeshi/team-orders/${order.id}/status`,
        // Nothing left to pay still sends an empty payment list.
        body: { to, payments: [] },
        remaining: order.remaining,
        title: `تحویل سفارش ${toPersianDigits(order.number)} — ${order.teamName}`,
        label,
      });
      return;
    }
    void run(`${to}-${order.id}`, async () => {
      await apiRequest(`/varzeshi/team-orders/${order.id}/status`, { method: "POST", body: { to } });
      toast(label, "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش تیمی"
        description="لباس تیم با نام و شماره هر بازیکن، بیعانه و تحویل"
        actions={acting && <Button onClick={() => setCreating(true)}>سفارش تیمی</Button>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارش تیمی ثبت نشده" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>تیم</Th>
                  <Th>مدل و سایزها</Th>
                  <Th>تحویل</Th>
                  <Th>مبلغ</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((o) => {
                  const status = TEAM_ORDER_STATUSES[o.status];
                  const open = o.status === "pending" || o.status === "printing" || o.status === "ready";
                  const name = (label: string) => `${label} سفارش ${toPersianDigits(o.number)}`;
                  return (
                    <tr key={o.id} data-testid={`team-order-${o.number}`}>
                      <Td>{toPersianDigits(o.number)}</Td>
                      <Td>
                        <div>{o.teamName}</div>
                        <div className={muted}>{o.customer}</div>
                      </Td>
                      <Td>
                        <div>{o.model}</div>
                        <div className={muted}>{countsText(o.counts)}</div>
                      </Td>
                      <Td>{o.dueAt ? formatJalali(new Date(o.dueAt), "d MMMM") : "—"}</Td>
                      <Td>
                        <Money value={o.total} />
                        <div className={muted}>
                          {"مانده "}
                          <Money value={o.remaining} />
                        </div>
                      </Td>
                      <Td>
                        <StatusBadge map={TEAM_ORDER_STATUSES} value={o.status} />
                      </Td>
                      <Td>
                        <div className="flex flex-wrap gap-1">
                          <Button size="sm" variant="secondary" aria-label={name("بازیکنان")} onClick={() => setPlayers(o)}>
                            بازیکنان
                          </Button>
                          {acting && status?.next && (
                            <Button
                              size="sm"
                              aria-label={name(status.next.label)}
                              disabled={busy !== null || delivery.busy}
                              loading={busy === `${status.next.to}-${o.id}`}
                              onClick={() => step(o, status.next!.to)}
                            >
                              {status.next.label}
                            </Button>
                          )}
                          {acting && open && (
                            <Button
                              size="sm"
                              variant="ghost"
                              aria-label={name("لغو")}
                              disabled={busy !== null || delivery.busy}
                              loading={busy === `cancelled-${o.id}`}
                              onClick={() => step(o, "cancelled")}
                            >
                              لغو
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {players && <PlayersDialog order={players} onClose={() => setPlayers(null)} />}
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function PlayersDialog({ order, onClose }: { order: TeamOrder; onClose: () => void }) {
  const sorted = [...(order.players ?? [])].sort((a, b) => (a.number ?? 0) - (b.number ?? 0));
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={"بازیکنان " + order.teamName}
      actions={[{ label: "چاپ فهرست", onClick: () => window.print() }]}
    >
      <div className="print-area">
        <Table>
          <thead>
            <tr>
              <Th>شماره</Th>
              <Th>نام</Th>
              <Th>سایز</Th>
            </tr>
          </thead>
          <tbody>
            {sorted.map((p, i) => (
              <tr key={i} data-testid="roster-row">
                <Td>{p.number === null ? "—" : toPersianDigits(p.number)}</Td>
                <Td>{p.name}</Td>
                <Td>
                  <bdi dir="ltr">{p.size}</bdi>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
    </ViewDialog>
  );
}

interface Quote {
  total: string;
  minDeposit: string;
}

/** Kit models only: items without a parent item (their variants are left out). */
const lookupModels = async (text: string) => (await lookupItems(text)).filter((i) => !i.parentId);

function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const [club, setClub] = useState<Person | null>(null);
  const [teamName, setTeamName] = useState("");
  const [model, setModel] = useState<Item | null>(null);
  const [colour, setColour] = useState("");
  const [printFee, setPrintFee] = useState<bigint | null>(DEFAULT_PRINT_FEE);
  const [dueDate, setDueDate] = useState<IsoDate | null>(todayIso());
  const [roster, setRoster] = useState("");
  const lines = readRoster(roster);
  const refused = lines.filter((l) => l.refused !== null);
  const players = lines.map((l) => l.player);

  const quoteBody = () => ({
    personId: club?.id ?? null,
    teamName: teamName.trim(),
    itemId: model?.id ?? null,
    attrs: colour.trim() === "" ? {} : { رنگ: colour.trim() },
    players,
    printFee: (printFee ?? 0n).toString(),
  });

  const sale = useQuotedSale<Quote>({
    inputs: { club: club?.id ?? null, teamName, model: model?.id ?? null, colour, printFee, roster },
    quote: () => apiRequest<Quote>("/varzeshi/team-orders/quote", { method: "POST", body: quoteBody() }),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({ path: "/varzeshi/team-orders", body: { ...quoteBody(), dueAt: localNoonTimestamp(dueDate) } }),
    title: `بیعانه سفارش ${teamName.trim()} (حداقل)`,
    success: (answer) => `سفارش تیمی ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    invalidate: WRITE_KEYS,
    closeOnFailure: true,
    onSold: onClose,
  });

  const canQuote =
    club !== null && model !== null && teamName.trim().length >= 2 && players.length > 0 && dueDate !== null && refused.length === 0;
  const ask = () => {
    if (!canQuote || sale.quoting) return;
    // A failed quote leaves none on screen.
    sale.drop();
    void sale.ask();
  };

  return (
    <>
      <FormDialog
        open
        wide
        onClose={onClose}
        title="سفارش تیمی جدید"
        submitLabel="دریافت بیعانه و ثبت"
        submitDisabled={sale.quote === null}
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[{ label: "محاسبه مبلغ", disabled: !canQuote, loading: sale.quoting, onClick: ask, enter: true }]}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="تیم / باشگاه (مشتری)">
            <PersonPicker label="تیم / باشگاه (مشتری)" value={club} onChange={setClub} />
          </Field>
          <Field label="نام تیم روی سفارش">
            <Input value={teamName} onChange={(e) => setTeamName(e.target.value)} />
          </Field>
          <Field label="مدل لباس">
            <AsyncCombobox<Item>
              aria-label="مدل لباس"
              placeholder="جستجو…"
              fetcher={lookupModels}
              value={model}
              onChange={setModel}
              getKey={(i) => String(i.id)}
              getLabel={(i) => i.name}
            />
          </Field>
          <Field label="رنگ (اگر مدل چند رنگ دارد)">
            <Input value={colour} onChange={(e) => setColour(e.target.value)} />
          </Field>
          <Field label="هزینه چاپ هر نفر">
            <MoneyInput value={printFee} onValueChange={setPrintFee} />
          </Field>
          <Field label="تاریخ تحویل">
            <DateInput value={dueDate} onValueChange={setDueDate} />
          </Field>
        </div>
        <Field label="بازیکنان — هر خط: نام، شماره، سایز" className="mt-3">
          <Textarea
            rows={8}
            value={roster}
            placeholder={"علی رضایی، ۱۰، M\nرضا محمدی، ۷، XL"}
            onChange={(e) => setRoster(e.target.value)}
          />
        </Field>
        {players.length > 0 && (
          <p className={muted + " mt-1"} data-testid="roster-summary">
            {rosterSummary(players)}
          </p>
        )}
        {refused.map((l) => (
          <p key={l.line} className="mt-1 text-xs text-red-700 dark:text-red-400" role="alert">
            {`شماره نامعتبر در خط ${toPersianDigits(l.line)}: ${l.refused} (${l.text})`}
          </p>
        ))}
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="team-quote">
            {"مبلغ کل "}
            <Money value={sale.quote.total} />
            {"، حداقل بیعانه "}
            <Money value={sale.quote.minDeposit} />
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
