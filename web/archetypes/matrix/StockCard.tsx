"use client";

import { useSession } from "@/frame/session";
import { Button, ScopeAction, Card, Field, Input, MoneyInput, NumberInput, Select, Table, TableHead, Td, cn } from "@/frame/ui";
import { toPersianDecimal } from "@/framework/value";
import { type MatrixSetup, type StockEntryMode } from "./model";
import { type Grid, type GridChoice, type StockEntry, useGridChoice, useStockEntry } from "./useStockGrid";

const MODE_LABEL: Record<StockEntryMode, string> = {
  view: "نمایش موجودی",
  opening: "ورود موجودی اول دوره",
  count: "شمارش (انبارگردانی)",
};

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
export function StockCard({ itemId, setup }: { itemId: string; setup: MatrixSetup }) {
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
