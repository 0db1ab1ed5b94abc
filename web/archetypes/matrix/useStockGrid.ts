import { useEffect, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useBusyAction, useToast } from "@/frame/ui";
import { matrixEngine } from "@/framework/engines";
import { readTypedNumber, scaledToText, toPersianDigits } from "@/framework/value";
import { readSeries, type MatrixSetup, type StockEntryMode } from "./model";
import { enterMatrixStock, type MatrixStockBody } from "./queries";

export type Grid = ReturnType<typeof matrixEngine.buildGrid>;

/** Which dimensions make the rows and the columns, the filters of the rest, and the entry mode. */
export function useGridChoice(setup: MatrixSetup) {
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

export type GridChoice = ReturnType<typeof useGridChoice>;

/** The entry of opening stock or a count over the grid: the typed quantities, the unit cost, and the sending. */
export function useStockEntry(itemId: string, grid: Grid, rowDim: string) {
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

export type StockEntry = ReturnType<typeof useStockEntry>;
