"use client";

import { useEffect, useMemo, useState, type Dispatch, type SetStateAction } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter, useSearchParams } from "next/navigation";
import { useSession } from "@/frame/session";
import { KeptDraftNotice, useKeptDraft } from "@/frame/drafts";
import {
  Code,
  AsyncCombobox,
  Button,
  ScopeAction,
  Card,
  Combobox,
  DateInput,
  Field,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  ScanListBox,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  todayIso,
  useBusyAction,
  useHotkey,
  useRefusalScope,
  RefusalScope,
  QueryError,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import { useAccounts, type Account } from "@/shared/account-lookups";
import { formatQty, lookupItems, STOCK_DOC_KINDS, scannedUnitId, useItemScan, useUnits, useWarehouses, type Item, type StockDocKind, type Warehouse } from "@/shared/lookups";
import { kindLabel, splitSerials } from "./model";
import { docStatus, startWarehouse, STOCK_DOC_STATUS, stockDocBody, type DocHead, type DocLine, type StockDoc } from "./model";
import { createStockDoc, stockDocQuery, voidStockDoc } from "./queries";
import { keptDocSchema, typedNothing, type DocDraftState } from "./keptDraft";

export type { StockDoc };

export function DocPage() {
  const params = useSearchParams();
  const id = params.get("id");
  if (id) return <DocView id={id} />;
  const type = (params.get("type") ?? "transfer") as StockDocKind;
  return <DocEditor key={type} type={STOCK_DOC_KINDS.some((k) => k.value === type) ? type : "transfer"} />;
}

function DocView({ id }: { id: string }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const warehouses = useWarehouses();
  const q = useQuery(stockDocQuery(id));
  const whName = (w: string | null) => warehouses.data?.find((x) => x.id === w)?.name ?? "";
  const d = q.data;

  const cancel = () => {
    if (!window.confirm("سند باطل شود؟ موجودی و سند حسابداری برگشت می‌خورد.")) return;
    void run("void", async () => {
      await voidStockDoc(qc, id);
      return "سند باطل شد";
    });
  };

  return (
    <div>
      {d && (
        <PageHeader
          title={`${kindLabel(d.type)} شماره ${toPersianDigits(String(d.number))}`}
          description={`${formatIsoJalali(d.date)}، ${whName(d.warehouseId)}${d.type === "transfer" ? ` ← ${whName(d.toWarehouseId)}` : ""}`}
          actions={
            <div className="flex items-center gap-2">
              <StatusBadge map={STOCK_DOC_STATUS} value={docStatus(d.status)} />
              {d.voucherId && can("accounting.read") && (
                <Link href={`/accounting/voucher?id=${d.voucherId}`}>
                  <Button variant="outline">سند حسابداری</Button>
                </Link>
              )}
              {d.status !== "void" && can("inventory.docs.void") && (
                <Button variant="danger" loading={busy === "void"} onClick={cancel}>
                  ابطال
                </Button>
              )}
            </div>
          }
        />
      )}
      <QueryError query={warehouses} />
      <Card>
        <ListView query={q} items={d?.lines} empty={{ title: "ردیفی ندارد" }}>
          {(lines) => {
            const valued = lines.some((l) => l.value !== undefined && l.value !== null);
            return (
              <>
                {d?.description && <p className="mb-3 text-sm">{d.description}</p>}
                <Table>
                  <thead>
                    <tr>
                      <Th>#</Th>
                      <Th>کالا</Th>
                      <Th>مقدار</Th>
                      <Th>بچ/سریال</Th>
                      {valued && <Th>ارزش</Th>}
                    </tr>
                  </thead>
                  <tbody>
                    {lines.map((l) => (
                      <tr key={l.id}>
                        <Td>{toPersianDigits(l.row)}</Td>
                        <Td>{l.item?.name ?? ""}</Td>
                        <Td>{formatQty(l.qty)}</Td>
                        <Td>
                          <Code className="whitespace-normal">{[l.batchNo ?? "", (l.serials ?? []).join(", ")].filter(Boolean).join(" ")}</Code>
                        </Td>
                        {valued && (
                          <Td>
                            <Money value={l.value ?? null} colored />
                          </Td>
                        )}
                      </tr>
                    ))}
                  </tbody>
                </Table>
              </>
            );
          }}
        </ListView>
      </Card>
    </div>
  );
}

let lineKey = 1;
const emptyLine = (): DocLine => ({ key: lineKey++, item: null, unitId: "", qty: "", unitCost: null, batchNo: "", expiryDate: null, serials: "" });
const itemLabel = (i: Pick<Item, "name">) => i.name;
const itemCode = (i: Pick<Item, "code">) => i.code;
const pickGoods = (text: string) => lookupItems(text, { kind: "goods" });

function DocEditor({ type }: { type: StockDocKind }) {
  const router = useRouter();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const warehouses = useWarehouses();
  const units = useUnits();
  const accounts = useAccounts();
  const [head, setHead] = useState<DocHead>({ type, date: todayIso(), warehouseId: "", toWarehouseId: "", counterAccountId: "", description: "" });
  const [lines, setLines] = useState<DocLine[]>(() => [emptyLine()]);
  const active = useMemo(() => (warehouses.data ?? []).filter((w) => w.isActive), [warehouses.data]);
  useEffect(() => {
    setHead((h) => (h.warehouseId ? h : { ...h, warehouseId: startWarehouse(warehouses.data) }));
  }, [warehouses.data]);
  const leaves = useMemo(() => (accounts.data ?? []).filter((a) => a.level === 3 && a.isActive), [accounts.data]);
  const unitName = (id: string) => units.data?.find((u) => u.id === id)?.name ?? id;
  const addLine = () => setLines((ls) => [...ls, emptyLine()]);
  // A scanned item is one of it (one pack for a pack's barcode): in the line it was scanned in while
  // that line has no item, else in the empty last line or a new one; a scan never replaces a line's item.
  const scanInto = (key: number, item: Item, code: string) =>
    setLines((ls) => {
      const unitId = scannedUnitId(item, code) ?? item.baseUnitId ?? "";
      const fill = (l: DocLine): DocLine => ({ ...l, item: item as DocLine["item"], unitId, qty: l.qty.trim() === "" ? "1" : l.qty });
      const here = ls.findIndex((l) => l.key === key && !l.item);
      const at = here >= 0 ? here : ls.length > 0 && !ls[ls.length - 1].item ? ls.length - 1 : -1;
      return at >= 0 ? ls.map((l, j) => (j === at ? fill(l) : l)) : [...ls, fill(emptyLine())];
    });
  // What is typed is kept on this device until it is registered; nothing kept is ever sent by itself.
  const typed = useMemo<DocDraftState>(() => ({ head, lines }), [head, lines]);
  const kept = useKeptDraft(`stock-doc:new:${type}`, typed, {
    schema: keptDocSchema,
    restore: (k) => {
      // The warehouse the page starts on is chosen once the list comes: an empty one keeps it.
      setHead((h) => ({ ...k.head, type, warehouseId: k.head.warehouseId || h.warehouseId }));
      const restored = k.lines.map((l) => ({ ...l, item: l.item as DocLine["item"], key: lineKey++ }));
      setLines(restored.length > 0 ? restored : [emptyLine()]);
    },
    isEmpty: typedNothing,
  });

  const submit = () =>
    void run("post", async () => {
      const saved = await createStockDoc(qc, stockDocBody(head, lines));
      kept.saved();
      router.replace(`/inventory/doc?id=${saved.id}`);
      return "سند انبار ثبت شد";
    });
  // The document is one form: its head and its lines.
  const refusals = useRefusalScope();
  useHotkey("Ctrl+S", refusals.guard(submit));
  useHotkey("Ctrl+Enter", addLine);

  return (
    <div>
      <PageHeader
        title={kindLabel(type)}
        description={type === "adjustment" ? "مقدار مثبت = اضافه، منفی = کسری" : "Ctrl+S ثبت، Ctrl+Enter ردیف جدید"}
      />
      <KeptDraftNotice draft={kept} />
      {/* The lists the document chooses from: a failed one says so, with its retry. */}
      <div className="mb-4 flex flex-col gap-2 empty:hidden">
        <QueryError query={warehouses} />
        <QueryError query={units} />
        <QueryError query={accounts} />
      </div>
      <RefusalScope scope={refusals}>
        <DocHeadCard type={type} head={head} setHead={setHead} warehouses={active} accounts={leaves} />
        <Card>
          <DocLinesTable type={type} lines={lines} setLines={setLines} unitName={unitName} scanInto={scanInto} />
          <div className="mt-3 flex gap-2">
            <Button variant="outline" onClick={addLine}>
              ردیف جدید
            </Button>
            <ScopeAction loading={busy === "post"} sends={refusals} onClick={submit}>
              ثبت سند
            </ScopeAction>
          </div>
        </Card>
      </RefusalScope>
    </div>
  );
}

/** The document's head: date, warehouse (and the destination of a transfer), the counter account of a receipt or issue, description. */
function DocHeadCard({
  type,
  head,
  setHead,
  warehouses: active,
  accounts: leaves,
}: {
  type: StockDocKind;
  head: DocHead;
  setHead: (head: DocHead) => void;
  warehouses: readonly Warehouse[];
  accounts: readonly Account[];
}) {
  return (
    <Card className="mb-4">
      <div className="grid gap-3 sm:grid-cols-4">
        <Field label="تاریخ">
          <DateInput value={head.date} onValueChange={(v) => v && setHead({ ...head, date: v })} />
        </Field>
        <Field label={type === "transfer" ? "انبار مبدأ" : "انبار"}>
          <Select value={head.warehouseId} onChange={(e) => setHead({ ...head, warehouseId: e.target.value })}>
            {active.map((w) => (
              <option key={w.id} value={w.id}>
                {w.name}
              </option>
            ))}
          </Select>
        </Field>
        {type === "transfer" && (
          <Field label="انبار مقصد">
            <Select required value={head.toWarehouseId} onChange={(e) => setHead({ ...head, toWarehouseId: e.target.value })}>
              <option value="">انتخاب کنید</option>
              {active
                .filter((w) => w.id !== head.warehouseId)
                .map((w) => (
                  <option key={w.id} value={w.id}>
                    {w.name}
                  </option>
                ))}
            </Select>
          </Field>
        )}
        {(type === "receipt" || type === "issue") && (
          <Field label={type === "receipt" ? "حساب مقابل" : "حساب هزینه/مصرف"}>
            <Combobox
              aria-label={type === "receipt" ? "حساب مقابل" : "حساب هزینه/مصرف"}
              items={leaves}
              value={head.counterAccountId || null}
              onChange={(k) => setHead({ ...head, counterAccountId: k ?? "" })}
              getKey={(a) => a.id}
              getLabel={(a) => a.name}
              getCode={(a) => a.code}
            />
          </Field>
        )}
        <Field label="شرح">
          <Input value={head.description} onChange={(e) => setHead({ ...head, description: e.target.value })} />
        </Field>
      </div>
    </Card>
  );
}

/**
 * The document's lines: item (picked or scanned), unit, quantity, the unit cost
 * of an opening or receipt, and the serials or batch (with expiry) the item tracks.
 */
function DocLinesTable({
  type,
  lines,
  setLines,
  unitName,
  scanInto,
}: {
  type: StockDocKind;
  lines: DocLine[];
  setLines: Dispatch<SetStateAction<DocLine[]>>;
  unitName: (unitId: string) => string;
  scanInto: (key: number, item: Item, code: string) => void;
}) {
  const scan = useItemScan<Item>();
  const setLine = (i: number, patch: Partial<DocLine>) => setLines((ls) => ls.map((l, j) => (j === i ? { ...l, ...patch } : l)));
  const withCost = type === "opening" || type === "receipt";
  const withExpiry = type === "opening" || type === "receipt" || type === "adjustment";
  return (
    <Table>
      <thead>
        <tr>
          <Th>#</Th>
          <Th>کالا</Th>
          <Th>واحد</Th>
          <Th>مقدار</Th>
          {withCost && <Th>بهای واحد</Th>}
          <Th>بچ / سریال</Th>
          <Th />
        </tr>
      </thead>
      <tbody>
        {lines.map((l, i) => {
          const it = l.item;
          const unitIds = it ? [it.baseUnitId ?? "", ...it.units.map((u) => u.unitId).sort((a, b) => unitName(a).localeCompare(unitName(b), "fa"))] : [];
          return (
            <tr key={l.key}>
              <Td>{toPersianDigits(i + 1)}</Td>
              <Td className="min-w-56">
                <AsyncCombobox<Item>
                  aria-label="کالا"
                  fetcher={pickGoods}
                  value={(it as Item | null) ?? null}
                  onChange={(item) =>
                    setLine(i, { item: item as DocLine["item"], unitId: item?.baseUnitId ?? "" })
                  }
                  {...scan}
                  onScan={(item, code) => scanInto(l.key, item, code)}
                  getKey={(x) => x.id}
                  getLabel={itemLabel}
                  getCode={itemCode}
                  getHint={(x) => (x.stockQty != null ? `موجودی ${formatQty(x.stockQty)}` : null)}
                  placeholder="نام، کد یا بارکد"
                />
              </Td>
              <Td>
                <Select aria-label="واحد" disabled={!it} value={l.unitId} onChange={(e) => setLine(i, { unitId: e.target.value })}>
                  {unitIds.map((u) => (
                    <option key={u} value={u}>
                      {unitName(u)}
                    </option>
                  ))}
                </Select>
              </Td>
              <Td>
                <NumberInput aria-label="مقدار" rule="signedQuantity" text={l.qty} onTextChange={(t) => setLine(i, { qty: t })} />
              </Td>
              {withCost && (
                <Td>
                  <MoneyInput aria-label="بهای واحد" value={l.unitCost} onValueChange={(v) => setLine(i, { unitCost: v })} />
                </Td>
              )}
              <Td>
                {it?.tracking === "serial" ? (
                  <ScanListBox
                    aria-label="سریال‌ها"
                    placeholder="اسکن سریال و Enter"
                    value={splitSerials(l.serials)}
                    onChange={(serials) => setLine(i, { serials: serials.join(" ") })}
                  />
                ) : it && (it.tracking === "batch" || it.hasExpiry) ? (
                  <div className="flex gap-1">
                    <Input aria-label="شماره بچ" placeholder="بچ" value={l.batchNo} onChange={(e) => setLine(i, { batchNo: e.target.value })} />
                    {withExpiry && <DateInput aria-label="انقضا" value={l.expiryDate} onValueChange={(v) => setLine(i, { expiryDate: v })} />}
                  </div>
                ) : (
                  "—"
                )}
              </Td>
              <Td>
                {lines.length > 1 && (
                  <Button size="sm" variant="ghost" aria-label="حذف ردیف" onClick={() => setLines((ls) => ls.filter((_, j) => j !== i))}>
                    ×
                  </Button>
                )}
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}
