"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, NUMBER_RULES, percentToBp, readTypedNumber, toPersianDigits, type NumberFieldRule } from "@/framework/value";
import {
  Badge,
  Button,
  ScopeAction,
  Card,
  Field,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  useAnswerFor,
  useBusyAction,
  useToast,
  QueryError,
} from "@/frame/ui";
import { errorText } from "@/frame/api";
import { useItemCategories } from "@/shared/lookups";
import {
  applyPriceChange,
  previewPriceChange,
  priceChangesQuery,
  revertPriceChange,
  type PriceChange,
  type PriceChangeRequest,
  type PricePreviewRow,
} from "./queries";

/** Rows of a preview shown in its table; the title counts them all. */
export const PREVIEW_ROWS_SHOWN = 300;

const formatPercent = (bp: number) => toPersianDigits(String(bp / 100)).replace(".", "٫") + "٪";

type Base = "salePrice" | "cost";

/** The criteria of a change as typed: which items, from which base, by how much, rounded to what. */
interface Criteria {
  categoryId: string;
  brand: string;
  base: Base;
  percent: string;
  roundTo: bigint | null;
}

/** The preview and the request it answers. */
interface Preview {
  request: PriceChangeRequest;
  percentText: string;
  rows: PricePreviewRow[];
}

/**
 * The change's percent: fractions as typed, rounded to a hundredth of a
 * percent when read (12.345 is 1235 basis points), and below zero for a cut.
 * The only percent box that takes both, so it stays beside its field.
 */
const CHANGE_PERCENT: NumberFieldRule = { ...NUMBER_RULES.percentBp, allowNegative: true };

/** The request the criteria make, or null while the percent does not read. */
function requestOf(c: Criteria): PriceChangeRequest | null {
  const reading = readTypedNumber(c.percent, CHANGE_PERCENT);
  if (!reading.ok || reading.value === null) return null;
  const criteria: PriceChangeRequest["criteria"] = { base: c.base };
  if (c.categoryId) criteria.categoryId = c.categoryId;
  if (c.brand.trim()) criteria.brand = c.brand.trim();
  return { criteria, percentBp: percentToBp(reading.text), roundTo: (c.roundTo ?? 0n).toString() };
}

function CriteriaCard({
  criteria,
  onChange,
  previewing,
  onPreview,
}: {
  criteria: Criteria;
  onChange: (change: Partial<Criteria>) => void;
  previewing: boolean;
  onPreview: () => void;
}) {
  const categories = useItemCategories();
  return (
    <Card className="mb-4">
      <div className="flex flex-wrap items-end gap-2">
        <Field label="گروه">
          <Select value={criteria.categoryId} onChange={(e) => onChange({ categoryId: e.target.value })}>
            <option value="">همه</option>
            {(categories.data ?? []).map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </Select>
        </Field>
        <QueryError query={categories} />
        <Field label="برند">
          <Input value={criteria.brand} onChange={(e) => onChange({ brand: e.target.value })} />
        </Field>
        <Field label="مبنا">
          <Select value={criteria.base} onChange={(e) => onChange({ base: e.target.value as Base })}>
            <option value="salePrice">قیمت فعلی</option>
            <option value="cost">بهای تمام‌شده + سود</option>
          </Select>
        </Field>
        <Field label="درصد">
          <NumberInput rule={CHANGE_PERCENT} text={criteria.percent} onTextChange={(percent) => onChange({ percent })} />
        </Field>
        <Field label="گرد به">
          <MoneyInput value={criteria.roundTo} onValueChange={(roundTo) => onChange({ roundTo })} />
        </Field>
        <ScopeAction variant="outline" loading={previewing} onClick={onPreview}>
          پیش‌نمایش
        </ScopeAction>
      </div>
    </Card>
  );
}

function PreviewCard({
  preview,
  title,
  onTitle,
  applying,
  onApply,
}: {
  preview: Preview;
  title: string;
  onTitle: (title: string) => void;
  applying: boolean;
  onApply: () => void;
}) {
  return (
    <Card
      className="mb-4"
      title={`${toPersianDigits(preview.rows.length)} کالا`}
      actions={
        <>
          <Input aria-label="عنوان تغییر" placeholder="عنوان تغییر" value={title} onChange={(e) => onTitle(e.target.value)} />
          <ScopeAction loading={applying} disabled={preview.rows.length === 0} onClick={onApply}>
            اعمال
          </ScopeAction>
        </>
      }
    >
      <Table>
        <TableHead columns={["کد", "کالا", "قیمت فعلی", "قیمت جدید"]} />
        <tbody>
          {preview.rows.slice(0, PREVIEW_ROWS_SHOWN).map((r) => (
            <tr key={r.itemId}>
              <Td kind="code">{r.code}</Td>
              <Td>{r.name}</Td>
              <Td>
                <Money value={r.oldPrice} />
              </Td>
              <Td className="font-bold">
                <Money value={r.newPrice} />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}

function HistoryCard({ busy, onRevert }: { busy: string | null; onRevert: (change: PriceChange) => void }) {
  const history = useQuery(priceChangesQuery());
  return (
    <Card title="تاریخچه تغییرات">
      <ListView query={history} items={history.data} empty={{ title: "تغییری ثبت نشده", description: "گروه یا برند را انتخاب کنید، پیش‌نمایش بگیرید و تغییر را اعمال کنید." }}>
        {(changes) => (
          <Table>
            <TableHead columns={["عنوان", "تاریخ", "درصد", "تعداد", ""]} />
            <tbody>
              {changes.map((c) => (
                <tr key={c.id}>
                  <Td>{c.title}</Td>
                  <Td>{formatJalali(c.createdAt, "yyyy/MM/dd HH:mm")}</Td>
                  <Td>{formatPercent(c.percentBp)}</Td>
                  <Td>{toPersianDigits(c._count.rows)}</Td>
                  <Td>
                    {c.status === "reverted" ? (
                      <Badge>برگشت داده شد</Badge>
                    ) : (
                      <Button size="sm" variant="outline" loading={busy === c.id} onClick={() => onRevert(c)}>
                        برگشت
                      </Button>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

/** /pricing: sale prices of many items changed at once, previewed first and revertible. */
export function PricingPage() {
  const toast = useToast();
  const queryClient = useQueryClient();
  const [criteria, setCriteria] = useState<Criteria>({ categoryId: "", brand: "", base: "salePrice", percent: "10", roundTo: 10000n });
  const [title, setTitle] = useState("");
  // The preview and the request it answers, kept for the criteria it was asked with: any change of
  // the criteria closes it, and one that comes after a change is not shown.
  const previewed = useAnswerFor<Criteria, Preview>(criteria);
  const preview = previewed.answer;
  const { busy, run } = useBusyAction();

  const change = (next: Partial<Criteria>) => setCriteria((c) => ({ ...c, ...next }));

  const askPreview = () => {
    const request = requestOf(criteria);
    if (!request) {
      const reading = readTypedNumber(criteria.percent, CHANGE_PERCENT);
      toast(reading.ok ? "درصد را وارد کنید" : reading.error, "error");
      return;
    }
    const percentText = criteria.percent;
    previewed
      .ask(criteria, async () => ({ request, percentText, rows: await previewPriceChange(request) }))
      .catch((e: unknown) => toast(errorText(e), "error"));
  };

  const apply = () =>
    run("apply", async () => {
      if (!preview) return;
      const body = { ...preview.request, title: title.trim() || `تغییر ${preview.percentText}٪` };
      const { changed: count } = await applyPriceChange(queryClient, body);
      toast(`قیمت ${toPersianDigits(count)} کالا تغییر کرد`, "success");
      previewed.drop();
      setTitle("");
    });

  const revert = (change: PriceChange) =>
    run(change.id, async () => {
      if (!window.confirm("قیمت‌ها برگردد؟")) return;
      const r = await revertPriceChange(queryClient, change.id);
      toast(
        `${toPersianDigits(r.reverted)} قیمت برگشت داده شد` + (r.skipped > 0 ? `، ${toPersianDigits(r.skipped)} مورد بعداً دستی تغییر کرده بود` : ""),
        "success",
      );
    });

  return (
    <div>
      <PageHeader title="قیمت‌گذاری گروهی" description="تغییر قیمت با پیش‌نمایش، گردکردن و امکان برگشت" />
      <CriteriaCard criteria={criteria} onChange={change} previewing={previewed.waiting} onPreview={() => void askPreview()} />
      {preview && <PreviewCard preview={preview} title={title} onTitle={setTitle} applying={busy === "apply"} onApply={() => void apply()} />}
      <HistoryCard busy={busy} onRevert={(c) => void revert(c)} />
    </div>
  );
}
