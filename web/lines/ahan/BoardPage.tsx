"use client";

import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
  usePendingPrices,
  useToast,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { useItemCategories } from "@/shared/lookups";
import {
  SECTION_KINDS,
  SECTION_KIND_LABELS,
  defaultLength,
  parseSectionNumber,
  pricePerPiece,
  sectionName,
  sectionPieceWeight,
  type SectionKind,
  type SectionSpec,
  type SectionWeight,
  weightText,
} from "./model";
import { AHAN_BOARD_KEY, SteelLine, rials, type SteelBoardRow } from "./shared";
import { ahanBoardQuery } from "./queries";

const BOARD_EMPTY = {
  title: "مقطعی تعریف نشده",
  description: "میلگرد، تیرآهن، ورق، لوله، قوطی یا نبشی را با سایز تعریف کنید؛ وزن و واحدها خودکار ساخته می‌شوند.",
};

/** The change of the kilogram price: ▲ red for a rise, ▼ green for a fall, the size, and the day it changed. */
function PriceChange({ row }: { row: SteelBoardRow }) {
  const now = rials(row.pricePerKg);
  const before = rials(row.previousPerKg);
  if (now === null || before === null || now === before) return null;
  const rise = now > before;
  const diff = rise ? now - before : before - now;
  return (
    <div className={rise ? "text-xs text-red-700 dark:text-red-400" : "text-xs text-green-700 dark:text-green-400"}>
      {rise ? "▲" : "▼"} <Money value={diff} />
      {row.changedAt ? "، " + formatJalali(new Date(row.changedAt), "MM/dd") : ""}
    </div>
  );
}

export function BoardPage() {
  return (
    <SteelLine>
      <Board />
    </SteelLine>
  );
}

function Board() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [adding, setAdding] = useState(false);
  const board = useQuery(ahanBoardQuery());
  const pricing = can("pricing.manage");
  const prices = usePendingPrices(board.data, {
    id: (r: SteelBoardRow) => r.itemId,
    current: (r: SteelBoardRow) => rials(r.pricePerKg),
  });

  const send = () =>
    run("prices", async () => {
      const rows = prices.pending.map(({ row, price }) => ({ itemId: row.itemId, pricePerKg: price.toString() }));
      if (rows.length === 0) return;
      const title = "قیمت روز " + formatJalali(new Date(), "yyyy/MM/dd");
      const { changed } = await apiRequest<{ changed: number }>("/ahan/prices", { method: "POST", body: { title, rows } });
      toast(`قیمت ${toPersianDigits(changed ?? rows.length)} مقطع ثبت شد`, "success");
      prices.clear();
      await invalidateAfterWrite(qc, AHAN_BOARD_KEY);
    });

  const addButton = can("inventory.items.manage") && (
    <Button variant="secondary" onClick={() => setAdding(true)}>
      افزودن مقطع
    </Button>
  );

  return (
    <div className="space-y-4">
      <PageHeader
        title="تابلوی قیمت روز"
        description="قیمت هر کیلو؛ قیمت شاخه/برگ و تن از وزن استاندارد مقطع محاسبه می‌شود"
        actions={
          <>
            {addButton}
            {pricing && (
              <Button disabled={prices.count === 0} loading={busy === "prices"} onClick={() => void send()}>
                {`ثبت قیمت روز (${toPersianDigits(prices.count)})`}
              </Button>
            )}
          </>
        }
      />
      <Card>
        <ListView query={board} items={board.data} empty={{ ...BOARD_EMPTY, action: addButton || undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>گروه</Th>
                  <Th>مقطع</Th>
                  <Th>وزن شاخه</Th>
                  <Th>قیمت کیلو</Th>
                  {pricing && <Th>قیمت جدید کیلو</Th>}
                  <Th>قیمت شاخه/برگ</Th>
                  <Th>قیمت تن</Th>
                  <Th>موجودی</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => (
                  <tr key={row.itemId}>
                    <Td>{row.category}</Td>
                    <Td>
                      <div>{row.name}</div>
                      <Code>{row.code}</Code>
                    </Td>
                    <Td>{toPersianDigits(row.pieceKg)} کیلو</Td>
                    <Td>
                      <Money value={row.pricePerKg} />
                      <PriceChange row={row} />
                    </Td>
                    {pricing && (
                      <Td>
                        <MoneyInput
                          aria-label={`قیمت جدید ${row.name}`}
                          value={prices.price(row.itemId)}
                          onValueChange={(v) => prices.setPrice(row.itemId, v)}
                        />
                      </Td>
                    )}
                    <Td>
                      <Money value={row.pricePerPiece} />
                    </Td>
                    <Td>
                      <Money value={row.pricePerTon} />
                    </Td>
                    <Td>
                      <div>
                        {toPersianDigits(row.stockPieces)} {row.pieceUnit}
                      </div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {weightText(row.stockKg)} کیلو
                      </div>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {adding && <NewSectionDialog open onClose={() => setAdding(false)} />}
    </div>
  );
}

const SIZE_LABELS: Readonly<Record<SectionKind, string | null>> = {
  rebar: "قطر (میلی‌متر)",
  ipe: "شماره تیرآهن",
  sheet: null,
  pipe: "قطر خارجی (میلی‌متر)",
  box: "ضلع اول (میلی‌متر)",
  angle: "بال (میلی‌متر)",
};

const HAS_THICKNESS: ReadonlySet<SectionKind> = new Set(["sheet", "pipe", "box", "angle"]);

interface SectionForm {
  kind: SectionKind;
  size: string;
  size2: string;
  thickness: string;
  width: string;
  length: string;
  brand: string;
  code: string;
  categoryId: string;
  price: bigint | null;
}

const EMPTY_FORM: SectionForm = {
  kind: "rebar",
  size: "16",
  size2: "",
  thickness: "",
  width: "1٫25",
  length: "",
  brand: "",
  code: "",
  categoryId: "",
  price: null,
};

/** The section dimensions the dialog sends, from what was typed: size2 only for a typed box side, length only when typed. */
export function specFromForm(form: Pick<SectionForm, "kind" | "size" | "size2" | "thickness" | "width" | "length">): SectionSpec {
  const kind = form.kind;
  const spec: SectionSpec = { section: kind, size: kind === "sheet" ? 0 : parseSectionNumber(form.size) };
  if (kind === "box" && form.size2.trim() !== "") spec.size2 = parseSectionNumber(form.size2);
  if (HAS_THICKNESS.has(kind)) spec.thickness = parseSectionNumber(form.thickness);
  if (kind === "sheet") spec.width = parseSectionNumber(form.width);
  if (form.length.trim() !== "") spec.length = parseSectionNumber(form.length);
  return spec;
}

type Preview = { ok: true; weight: SectionWeight; name: string } | { ok: false; error: string };

const INCOMPLETE = "ابعاد را کامل وارد کنید";

function previewOf(form: SectionForm): Preview {
  const spec = specFromForm(form);
  const withLength: SectionSpec = { ...spec, length: spec.length ?? defaultLength(spec.section) };
  let weight: SectionWeight;
  try {
    weight = sectionPieceWeight(withLength);
  } catch (e) {
    return { ok: false, error: e instanceof Error ? e.message : INCOMPLETE };
  }
  const piece = Number(weight.pieceKg);
  if (!Number.isFinite(piece) || !(piece > 0)) return { ok: false, error: INCOMPLETE };
  return { ok: true, weight, name: sectionName(withLength, form.brand) };
}

function NewSectionDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const categories = useItemCategories();
  const [form, setForm] = useState<SectionForm>(EMPTY_FORM);
  const set = (patch: Partial<SectionForm>) => setForm((f) => ({ ...f, ...patch }));
  const preview = useMemo(() => previewOf(form), [form]);
  const close = () => {
    setForm(EMPTY_FORM);
    onClose();
  };

  const create = async () => {
    if (!preview.ok) return false;
    const entry: Record<string, unknown> = {
      spec: specFromForm(form),
      categoryId: form.categoryId === "" ? null : form.categoryId,
      pricePerKg: form.price === null ? null : form.price.toString(),
    };
    if (form.brand.trim() !== "") entry.brand = form.brand.trim();
    if (form.code.trim() !== "") entry.code = form.code.trim();
    await apiRequest("/ahan/catalog", { method: "POST", body: { entries: [entry] } });
    setForm(EMPTY_FORM);
    await invalidateAfterWrite(qc, AHAN_BOARD_KEY);
  };

  const sizeLabel = SIZE_LABELS[form.kind];
  const unit = preview.ok ? preview.weight.pieceUnit : "";

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="افزودن مقطع"
      wide
      submitLabel="ساخت کالا"
      submitDisabled={!preview.ok}
      successMessage="مقطع با واحدهای شاخه، تن و بندیل ساخته شد"
      onSubmit={create}
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نوع مقطع">
          <Select data-autofocus value={form.kind} onChange={(e) => set({ kind: e.target.value as SectionKind })}>
            {SECTION_KINDS.map((k) => (
              <option key={k} value={k}>
                {SECTION_KIND_LABELS[k]}
              </option>
            ))}
          </Select>
        </Field>
        {sizeLabel && (
          <Field label={sizeLabel}>
            <Input dir="ltr" inputMode="decimal" value={form.size} onChange={(e) => set({ size: e.target.value })} />
          </Field>
        )}
        {form.kind === "box" && (
          <Field label="ضلع دوم (میلی‌متر)">
            <Input dir="ltr" inputMode="decimal" value={form.size2} onChange={(e) => set({ size2: e.target.value })} />
          </Field>
        )}
        {HAS_THICKNESS.has(form.kind) && (
          <Field label="ضخامت (میلی‌متر)">
            <Input dir="ltr" inputMode="decimal" value={form.thickness} onChange={(e) => set({ thickness: e.target.value })} />
          </Field>
        )}
        {form.kind === "sheet" && (
          <Field label="عرض (متر)">
            <Input dir="ltr" inputMode="decimal" value={form.width} onChange={(e) => set({ width: e.target.value })} />
          </Field>
        )}
        <Field label={`طول (متر، پیش‌فرض ${toPersianDigits(defaultLength(form.kind))})`}>
          <Input dir="ltr" inputMode="decimal" value={form.length} onChange={(e) => set({ length: e.target.value })} />
        </Field>
        <Field label="کارخانه/برند">
          <Input placeholder="ذوب‌آهن" value={form.brand} onChange={(e) => set({ brand: e.target.value })} />
        </Field>
        <Field label="کد (اختیاری)">
          <Input dir="ltr" value={form.code} onChange={(e) => set({ code: e.target.value })} />
        </Field>
        <Field label="گروه">
          <Select value={form.categoryId} onChange={(e) => set({ categoryId: e.target.value })}>
            <option value="">بدون گروه</option>
            {(categories.data ?? []).map((c) => (
              <option key={String(c.id)} value={String(c.id)}>
                {c.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="قیمت هر کیلو">
          <MoneyInput value={form.price} onValueChange={(price) => set({ price })} />
        </Field>
      </div>
      <p
        data-testid="section-preview"
        className={preview.ok ? "mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" : "mt-3 text-sm text-red-700 dark:text-red-400"}
      >
        {preview.ok ? (
          <>
            {`«${preview.name}» — هر ${unit} ${toPersianDigits(preview.weight.pieceKg)} کیلو`}
            {preview.weight.bundlePieces !== null &&
              `، هر بندیل ${toPersianDigits(preview.weight.bundlePieces)} ${unit} (${toPersianDigits(preview.weight.bundleKg)} کیلو)`}
            {form.price !== null && (
              <>
                {`، قیمت هر ${unit} `}
                <Money value={pricePerPiece(form.price, preview.weight.pieceKg)} />
              </>
            )}
          </>
        ) : (
          preview.error
        )}
      </p>
    </FormDialog>
  );
}
