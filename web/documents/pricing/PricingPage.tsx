"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, readTypedNumber, toPersianDigits } from "@/framework/value";
import { apiRequest } from "@/frame/api";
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
  useBusyAction,
  useToast,
  QueryError,
} from "@/frame/ui";
import { useItemCategories, lookupKeys } from "@/shared/lookups";
import { priceChangeKeys, priceChangesQuery } from "./queries";

export interface PriceChangeRequest {
  criteria: { categoryId?: string; brand?: string; base: "salePrice" | "cost" };
  percentBp: number;
  roundTo: string;
}

export interface PricePreviewRow {
  itemId: string;
  code: string;
  name: string;
  oldPrice: string;
  newPrice: string;
}

export interface PriceChange {
  id: string;
  title: string;
  createdAt: string;
  percentBp: number;
  _count: { rows: number };
  status: string;
}

/** Rows of a preview shown in its table; the title counts them all. */
export const PREVIEW_ROWS_SHOWN = 300;

const formatPercent = (bp: number) => toPersianDigits(String(bp / 100)).replace(".", "٫") + "٪";

/** /pricing: sale prices of many items changed at once, previewed first and revertible. */
export function PricingPage() {
  const toast = useToast();
  const queryClient = useQueryClient();
  const categories = useItemCategories();
  const [categoryId, setCategoryId] = useState("");
  const [brand, setBrand] = useState("");
  const [base, setBase] = useState<"salePrice" | "cost">("salePrice");
  const [percent, setPercent] = useState("10");
  const [roundTo, setRoundTo] = useState<bigint | null>(10000n);
  const [title, setTitle] = useState("");
  // The preview and the request it answers; any change of the criteria closes it.
  const [preview, setPreview] = useState<{ request: PriceChangeRequest; percentText: string; rows: PricePreviewRow[] } | null>(null);
  const { busy, run } = useBusyAction();

  const reading = readTypedNumber(percent, "signedPercent");
  const build = (): PriceChangeRequest | null => {
    if (!reading.ok || reading.value === null) return null;
    const criteria: PriceChangeRequest["criteria"] = { base };
    if (categoryId) criteria.categoryId = categoryId;
    if (brand.trim()) criteria.brand = brand.trim();
    return { criteria, percentBp: Number(reading.value), roundTo: (roundTo ?? 0n).toString() };
  };
  const changed = <T,>(set: (v: T) => void) => (v: T) => {
    set(v);
    setPreview(null);
  };

  const history = useQuery(priceChangesQuery());


  const askPreview = () =>
    run("preview", async () => {
      const request = build();
      if (!request) {
        toast(reading.ok ? "درصد را وارد کنید" : reading.error, "error");
        return;
      }
      const rows = await apiRequest<PricePreviewRow[]>("/pricing/preview", { method: "POST", body: request });
      setPreview({ request, percentText: percent, rows });
    });

  const apply = () =>
    run("apply", async () => {
      if (!preview) return;
      const body = { ...preview.request, title: title.trim() || `تغییر ${preview.percentText}٪` };
      const { changed: count } = await apiRequest<{ changed: number }>("/pricing/changes", { method: "POST", body });
      toast(`قیمت ${toPersianDigits(count)} کالا تغییر کرد`, "success");
      setPreview(null);
      setTitle("");
      await Promise.all([
        queryClient.invalidateQueries({ queryKey: priceChangeKeys.all }),
        queryClient.invalidateQueries({ queryKey: lookupKeys.items }),
      ]);
    });

  const revert = (change: PriceChange) =>
    run(change.id, async () => {
      if (!window.confirm("قیمت‌ها برگردد؟")) return;
      const r = await apiRequest<{ reverted: number; skipped: number }>(`/pricing/changes/${change.id}/revert`, { method: "POST" });
      toast(
        `${toPersianDigits(r.reverted)} قیمت برگشت داده شد` + (r.skipped > 0 ? `، ${toPersianDigits(r.skipped)} مورد بعداً دستی تغییر کرده بود` : ""),
        "success",
      );
      await queryClient.invalidateQueries({ queryKey: priceChangeKeys.all });
    });

  return (
    <div>
      <PageHeader title="قیمت‌گذاری گروهی" description="تغییر قیمت با پیش‌نمایش، گردکردن و امکان برگشت" />
      <Card className="mb-4">
        <div className="flex flex-wrap items-end gap-2">
          <Field label="گروه">
            <Select value={categoryId} onChange={(e) => changed(setCategoryId)(e.target.value)}>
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
            <Input value={brand} onChange={(e) => changed(setBrand)(e.target.value)} />
          </Field>
          <Field label="مبنا">
            <Select value={base} onChange={(e) => changed(setBase)(e.target.value as "salePrice" | "cost")}>
              <option value="salePrice">قیمت فعلی</option>
              <option value="cost">بهای تمام‌شده + سود</option>
            </Select>
          </Field>
          <Field label="درصد">
            <NumberInput rule="signedPercent" text={percent} onTextChange={(t) => changed(setPercent)(t)} />
          </Field>
          <Field label="گرد به">
            <MoneyInput value={roundTo} onValueChange={changed(setRoundTo)} />
          </Field>
          <ScopeAction notice={false} variant="outline" loading={busy === "preview"} onClick={() => void askPreview()}>
            پیش‌نمایش
          </ScopeAction>
        </div>
      </Card>

      {preview && (
        <Card
          className="mb-4"
          title={`${toPersianDigits(preview.rows.length)} کالا`}
          actions={
            <>
              <Input aria-label="عنوان تغییر" placeholder="عنوان تغییر" value={title} onChange={(e) => setTitle(e.target.value)} />
              <ScopeAction loading={busy === "apply"} disabled={preview.rows.length === 0} onClick={() => void apply()}>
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
      )}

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
                        <Button size="sm" variant="outline" loading={busy === c.id} onClick={() => void revert(c)}>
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
    </div>
  );
}
