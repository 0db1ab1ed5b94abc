"use client";

import { useEffect, useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  ScopeAction,
  Card,
  EmptyState,
  Field,
  Input,
  MoneyInput,
  NumberInput,
  PageHeader,
  RecordView,
  Select,
  Table,
  TableHead,
  Td,
  cn,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { matrixEngine } from "@/framework/engines";
import { bpToPercentText, formatMoney, readTypedNumber, scaledToText, serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  MAX_DIMS,
  PERCENT_RULE,
  parseRows,
  readSeries,
  rowsOf,
  withPercent,
  withPreset,
  type DimRow,
  type MatrixSetup,
  type StockEntryMode,
  type StoredPriceRule,
} from "./model";
import { applyMatrixPrices, enterMatrixStock, saveMatrix, useMatrix, type MatrixStockBody } from "./queries";

const PRESET_BUTTONS: [string, keyof typeof matrixEngine.PRESETS][] = [
  ["سایز لباس", "clothes"],
  ["سایز کفش", "shoes"],
  ["سن کودک", "kids"],
  ["رنگ‌ها", "colors"],
];

interface RuleRow {
  rule: StoredPriceRule;
  /** The percentage as typed. */
  text: string;
}

const ruleRows = (rules: readonly StoredPriceRule[]): RuleRow[] =>
  rules.map((rule) => ({ rule: { ...rule }, text: bpToPercentText(rule.bp) }));

/** Dimensions, their values and the price rules; storing them makes the combinations. */
function DimsCard({ itemId, setup }: { itemId: string; setup: MatrixSetup }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [rows, setRows] = useState<DimRow[]>(() => rowsOf(setup.dims));
  const [rules, setRules] = useState<RuleRow[]>(() => ruleRows(setup.priceRules));

  useEffect(() => {
    setRows(rowsOf(setup.dims));
    setRules(ruleRows(setup.priceRules));
  }, [setup]);

  const parsed = useMemo(() => parseRows(rows), [rows]);
  const error = matrixEngine.validateDimensions(parsed);
  const count = error ? 0 : matrixEngine.combinations(parsed).length;
  const rulesReady = rules.every((r) => r.rule.value !== "" && withPercent(r.rule, r.text) !== null);

  const setRow = (index: number, patch: Partial<DimRow>) => setRows(rows.map((r, i) => (i === index ? { ...r, ...patch } : r)));
  const setRule = (index: number, next: RuleRow) => setRules(rules.map((r, i) => (i === index ? next : r)));

  const save = () =>
    run("save", async () => {
      const priceRules = rules.map((r) => withPercent(r.rule, r.text) ?? r.rule);
      const answer = await saveMatrix(qc, itemId, { dims: parsed, priceRules });
      toast(`${toPersianDigits(answer.created)} ترکیب جدید ساخته شد (جمع ${toPersianDigits(answer.total)})`, "success");
    });

  const applyPrices = () =>
    run("prices", async () => {
      const answer = await applyMatrixPrices(qc, itemId);
      toast(`قیمت ${toPersianDigits(answer.changed)} ترکیب به‌روز شد`, "success");
    });

  return (
    <Card title="ابعاد و قیمت">
      <div className="flex flex-col gap-3">
        {rows.map((row, index) => {
          const n = toPersianDigits(index + 1);
          return (
            <div key={index} className="grid items-end gap-2 md:grid-cols-[12rem_1fr_auto]">
              <Input aria-label={`نام بعد ${n}`} value={row.name} onChange={(e) => setRow(index, { name: e.target.value })} />
              <Input
                aria-label={`مقادیر بعد ${n}`}
                placeholder="S، M، L یا قرمز:RD، آبی:BL"
                value={row.text}
                onChange={(e) => setRow(index, { text: e.target.value })}
              />
              <Button variant="ghost" onClick={() => setRows(rows.filter((_, i) => i !== index))}>
                حذف
              </Button>
            </div>
          );
        })}
        {error && rows.some((r) => r.text.trim() !== "") && (
          <p className="text-sm text-amber-700 dark:text-amber-400" data-testid="dims-error">
            {error}
          </p>
        )}
        <div className="flex flex-wrap gap-2">
          {rows.length < MAX_DIMS && (
            <Button variant="outline" onClick={() => setRows([...rows, { name: "", text: "" }])}>
              بعد جدید
            </Button>
          )}
          {PRESET_BUTTONS.map(([label, key]) => (
            <Button key={key} variant="outline" onClick={() => setRows(withPreset(rows, matrixEngine.PRESETS[key]))}>
              {label}
            </Button>
          ))}
        </div>

        <h3 className="mt-2 font-bold">
          {`قواعد قیمت (نسبت به قیمت کالای مادر: ${formatMoney(serviceRialOrZero(setup.parent.salePrice))} ریال)`}
        </h3>
        {rules.map((row, index) => {
          const dim = parsed.find((d) => d.name === row.rule.dim);
          return (
            <div key={index} className="grid items-start gap-2 md:grid-cols-4" data-testid="price-rule">
              <Select
                aria-label="بعد قاعده"
                value={row.rule.dim}
                onChange={(e) => setRule(index, { ...row, rule: { ...row.rule, dim: e.target.value, value: "" } })}
              >
                {!dim && <option value={row.rule.dim}>{row.rule.dim}</option>}
                {parsed.map((d) => (
                  <option key={d.name} value={d.name}>
                    {d.name}
                  </option>
                ))}
              </Select>
              <Select
                aria-label="مقدار قاعده"
                value={row.rule.value}
                onChange={(e) => setRule(index, { ...row, rule: { ...row.rule, value: e.target.value } })}
              >
                <option value="">انتخاب</option>
                {(dim?.values ?? []).map((v) => (
                  <option key={v.label} value={v.label}>
                    {v.label}
                  </option>
                ))}
              </Select>
              <NumberInput
                aria-label="درصد تغییر"
                placeholder="درصد (مثلاً ۱۰)"
                rule={PERCENT_RULE}
                text={row.text}
                onTextChange={(text) => setRule(index, { rule: withPercent(row.rule, text) ?? row.rule, text })}
              />
              <Button variant="ghost" onClick={() => setRules(rules.filter((_, i) => i !== index))}>
                حذف قاعده
              </Button>
            </div>
          );
        })}
        <div className="flex flex-wrap gap-2">
          {parsed.length > 0 && (
            <Button
              variant="outline"
              onClick={() => setRules([...rules, { rule: { dim: parsed[0].name, value: "", bp: 1000 }, text: "10" }])}
            >
              قاعده قیمت
            </Button>
          )}
          {can("inventory.items.manage") && (
            <ScopeAction onClick={() => void save()} disabled={!!error || !rulesReady} loading={busy === "save"}>
              {`ذخیره و ساخت ترکیب‌ها (${toPersianDigits(count)})`}
            </ScopeAction>
          )}
          {can("pricing.manage") && setup.variants.length > 0 && (
            <ScopeAction notice={false} variant="outline" onClick={() => void applyPrices()} loading={busy === "prices"}>
              اعمال قیمت روی ترکیب‌ها
            </ScopeAction>
          )}
        </div>
      </div>
    </Card>
  );
}

const MODE_LABEL: Record<StockEntryMode, string> = {
  view: "نمایش موجودی",
  opening: "ورود موجودی اول دوره",
  count: "شمارش (انبارگردانی)",
};

type Grid = ReturnType<typeof matrixEngine.buildGrid>;

/** Which dimensions make the rows and the columns, the filters of the rest, and the entry mode. */
function useGridChoice(setup: MatrixSetup) {
  const dims = setup.dims;
  const dimsId = dims.map((d) => d.name).join("|");
  const [rowDim, setRowDim] = useState(dims[0]?.name ?? "");
  const [colDim, setColDim] = useState<string | null>(dims[1]?.name ?? null);
  const [filters, setFilters] = useState<Record<string, string>>({});

  useEffect(() => {
    setRowDim(dims[0]?.name ?? "");
    setColDim(dims[1]?.name ?? null);
    setFilters({});
    // Only a change of the stored dimensions resets the choices.
  }, [dimsId]);

  const others = dims.filter((d) => d.name !== rowDim);
  const column = colDim !== null && others.some((d) => d.name === colDim) ? colDim : (others[0]?.name ?? null);
  const rest = dims.filter((d) => d.name !== rowDim && d.name !== column);
  const grid = matrixEngine.buildGrid(setup.variants, dims, rowDim, column, filters);
  return { dims, rowDim, setRowDim, others, column, setColDim, rest, filters, setFilters, grid };
}

type GridChoice = ReturnType<typeof useGridChoice>;

/** The entry of opening stock or a count over the grid: the typed quantities, the unit cost, and the sending. */
function useStockEntry(itemId: string, grid: Grid, rowDim: string) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [mode, setMode] = useState<StockEntryMode>("view");
  const [entries, setEntries] = useState<Record<string, string>>({});
  const [unitCost, setUnitCost] = useState<bigint | null>(null);
  const [series, setSeries] = useState("1-2-2-1");
  const [seriesCount, setSeriesCount] = useState("");
  const readings = Object.entries(entries).filter(([, text]) => text.trim() !== "");
  const entriesValid = readings.every(([, text]) => readTypedNumber(text, "quantity").ok);

  const changeMode = (next: StockEntryMode) => {
    setMode(next);
    setEntries({});
  };

  const fill = () => {
    const ratios = readSeries(series);
    const times = readTypedNumber(seriesCount, "quantity");
    if (!times.ok || times.value === null || times.value === 0n || ratios.length !== grid.rows.length) {
      toast(`نسبت باید ${toPersianDigits(grid.rows.length)} عدد باشد (یکی برای هر ${rowDim})`, "error");
      return;
    }
    const next = { ...entries };
    grid.rows.forEach((row, i) => {
      for (const cell of Object.values(grid.cells[row] ?? {})) {
        next[cell.variantId] = scaledToText((times.value! * ratios[i]) / 1000n, 3);
      }
    });
    setEntries(next);
  };

  const submit = () =>
    run("stock", async () => {
      if (mode === "view") return;
      const cells = readings.map(([variantId, text]) => {
        const read = readTypedNumber(text, "quantity");
        return { variantId, qty: Number(read.ok ? read.text : text) };
      });
      const body: MatrixStockBody = { type: mode, cells };
      if (mode === "opening") body.unitCost = (unitCost ?? 0n).toString();
      await enterMatrixStock(qc, itemId, body);
      toast(mode === "opening" ? "موجودی اول دوره ثبت شد" : "شمارش ثبت و اختلاف تعدیل شد", "success");
      setEntries({});
      setMode("view");
    });

  return {
    mode,
    changeMode,
    entering: mode !== "view",
    entries,
    setEntries,
    unitCost,
    setUnitCost,
    series,
    setSeries,
    seriesCount,
    setSeriesCount,
    fill,
    submit,
    busy: busy === "stock",
    ready: readings.length > 0 && entriesValid,
  };
}

type StockEntry = ReturnType<typeof useStockEntry>;

/** The selects above the grid: rows, columns, the other dimensions' filters and the mode. */
function GridControls({ choice, entry }: { choice: GridChoice; entry: StockEntry }) {
  const { can } = useSession();
  const { dims, rowDim, setRowDim, others, column, setColDim, rest, filters, setFilters } = choice;
  return (
    <div className="mb-3 grid items-end gap-2 md:grid-cols-4">
      <Field label="سطر">
        <Select aria-label="بعد سطر" value={rowDim} onChange={(e) => setRowDim(e.target.value)}>
          {dims.map((d) => (
            <option key={d.name} value={d.name}>
              {d.name}
            </option>
          ))}
        </Select>
      </Field>
      {dims.length > 1 && (
        <Field label="ستون">
          <Select aria-label="بعد ستون" value={column ?? ""} onChange={(e) => setColDim(e.target.value)}>
            {others.map((d) => (
              <option key={d.name} value={d.name}>
                {d.name}
              </option>
            ))}
          </Select>
        </Field>
      )}
      {rest.map((d) => (
        <Field key={d.name} label={d.name}>
          <Select aria-label={d.name} value={filters[d.name] ?? ""} onChange={(e) => setFilters({ ...filters, [d.name]: e.target.value })}>
            <option value="">همه</option>
            {d.values.map((v) => (
              <option key={v.label} value={v.label}>
                {v.label}
              </option>
            ))}
          </Select>
        </Field>
      ))}
      <Field label="حالت">
        <Select aria-label="حالت جدول" value={entry.mode} onChange={(e) => entry.changeMode(e.target.value as StockEntryMode)}>
          <option value="view">{MODE_LABEL.view}</option>
          {can("inventory.docs.create") && (
            <>
              <option value="opening">{MODE_LABEL.opening}</option>
              <option value="count">{MODE_LABEL.count}</option>
            </>
          )}
        </Select>
      </Field>
    </div>
  );
}

/** While entering: the unit cost of opening stock, and filling the grid by a size series. */
function SeriesFill({ entry, rowDim }: { entry: StockEntry; rowDim: string }) {
  return (
    <div className="mb-3 grid items-end gap-2 md:grid-cols-4">
      {entry.mode === "opening" && (
        <Field label="بهای واحد">
          <MoneyInput aria-label="بهای واحد" value={entry.unitCost} onValueChange={entry.setUnitCost} />
        </Field>
      )}
      <Field label={`سری ${rowDim}`} hint="مثل ۱-۲-۲-۱">
        <Input dir="ltr" value={entry.series} onChange={(e) => entry.setSeries(e.target.value)} />
      </Field>
      <Field label="تعداد سری">
        <NumberInput aria-label="تعداد سری" rule="quantity" text={entry.seriesCount} onTextChange={entry.setSeriesCount} />
      </Field>
      <Button variant="outline" onClick={entry.fill}>
        پر کردن با سری
      </Button>
    </div>
  );
}

/** The grid: a row per value of the row dimension, a column per value of the other, totals at the ends. */
function StockGrid({ grid, rowDim, entry }: { grid: Grid; rowDim: string; entry: StockEntry }) {
  const { entering, mode, entries, setEntries } = entry;
  return (
    <Table>
      <TableHead columns={[rowDim, ...grid.cols, "جمع"]} />
      <tbody>
        {grid.rows.map((row) => (
          <tr key={row}>
            <Td>{row}</Td>
            {grid.cols.map((col) => {
              const cell = grid.cells[row]?.[col];
              if (!cell) return <Td key={col}>—</Td>;
              return (
                <Td key={col}>
                  {entering ? (
                    <NumberInput
                      aria-label={`${row} ${col}`}
                      placeholder={mode === "count" ? toPersianDecimal(cell.qty) : "0"}
                      rule="quantity"
                      text={entries[cell.variantId] ?? ""}
                      onTextChange={(text) => setEntries({ ...entries, [cell.variantId]: text })}
                    />
                  ) : (
                    <span className={cn(cell.qty <= 0 && "text-gray-500 dark:text-gray-400")}>{toPersianDecimal(cell.qty)}</span>
                  )}
                </Td>
              );
            })}
            <Td>{toPersianDecimal(grid.rowTotals[row] ?? 0)}</Td>
          </tr>
        ))}
        <tr>
          <Td>جمع</Td>
          {grid.cols.map((col) => (
            <Td key={col}>{toPersianDecimal(grid.colTotals[col] ?? 0)}</Td>
          ))}
          <Td>{toPersianDecimal(grid.total)}</Td>
        </tr>
      </tbody>
    </Table>
  );
}

/** The stock of the combinations in a grid of two dimensions, with opening and count entry. */
function StockCard({ itemId, setup }: { itemId: string; setup: MatrixSetup }) {
  const choice = useGridChoice(setup);
  const entry = useStockEntry(itemId, choice.grid, choice.rowDim);
  return (
    <Card title={`جدول موجودی — ${toPersianDecimal(choice.grid.total)} عدد`}>
      <GridControls choice={choice} entry={entry} />
      {entry.entering && <SeriesFill entry={entry} rowDim={choice.rowDim} />}
      <StockGrid grid={choice.grid} rowDim={choice.rowDim} entry={entry} />
      {entry.entering && (
        <div className="mt-3">
          <ScopeAction onClick={() => void entry.submit()} disabled={!entry.ready} loading={entry.busy}>
            ثبت
          </ScopeAction>
        </div>
      )}
    </Card>
  );
}

/** Size-and-colour variants of an item: dimensions, price rules and stock per combination. */
export function MatrixPage() {
  const [parent, setParent] = useState<Item | null>(null);
  const itemId = parent ? String(parent.id) : null;
  const setup = useMatrix(itemId);

  return (
    <div className="flex flex-col gap-4">
      <PageHeader
        title="ماتریس ویژگی (سایز و رنگ)"
        description="برای هر ترکیب ابعاد یک کالای جدا با کد، بارکد و موجودی مستقل ساخته می‌شود"
      />
      <Card title="کالای مادر">
        <ItemPicker label="کالای مادر" value={parent} onChange={setParent} />
      </Card>
      <RecordView
        query={setup}
        idle={
          <Card>
            <EmptyState
              title="کالای مادر را انتخاب کنید"
              description="مثلاً «پیراهن مردانه مدل ۱۲۰»؛ ترکیب‌ها زیر همین کالا ساخته می‌شوند."
            />
          </Card>
        }
      >
        {(data) =>
          itemId && (
            <>
              <DimsCard key={itemId} itemId={itemId} setup={data} />
              {data.variants.length > 0 && <StockCard key={`stock-${itemId}`} itemId={itemId} setup={data} />}
            </>
          )
        }
      </RecordView>
    </div>
  );
}

