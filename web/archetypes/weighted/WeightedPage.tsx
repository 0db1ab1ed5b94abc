"use client";

import { useEffect, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  ScopeAction,
  Card,
  EmptyState,
  Field,
  Input,
  ListView,
  LoadingState,
  ErrorState,
  Money,
  NumberInput,
  PageHeader,
  ScanBox,
  Select,
  Table,
  Td,
  Th,
  isoDaysFromToday,
  todayIso,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { bpPercentMeasure, formatMeasure, toPersianDigits, type TypedNumber } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  PLU_LENGTHS,
  readPrefixes,
  scanPath,
  type ScaleConfig,
  type ScalePlu,
  type ScaleScan,
  type ScaleValueType,
} from "./model";
import { scaleConfigQuery, scaleKeys, scalePluQuery, scaleWasteQuery } from "./queries";


/** The label settings: an edited copy of the stored configuration, sent whole. */
function ConfigCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const query = useQuery(scaleConfigQuery());
  const [draft, setDraft] = useState<ScaleConfig | null>(null);
  const [prefixText, setPrefixText] = useState("");

  useEffect(() => {
    if (!query.data) return;
    setDraft({ ...query.data, prefixes: [...(query.data.prefixes ?? [])] });
    setPrefixText((query.data.prefixes ?? []).join(","));
  }, [query.data]);

  const save = () =>
    run("save", async () => {
      if (!draft) return;
      await apiRequest("/x/weighted/config", { method: "PUT", body: draft });
      toast("تنظیمات ترازو ذخیره شد", "success");
      await invalidateAfterWrite(qc, scaleKeys.config);
    });

  return (
    <Card title="تنظیمات بارکد ترازو">
      {query.isError ? (
        <ErrorState error={query.error} onRetry={() => void query.refetch()} />
      ) : !draft ? (
        <LoadingState />
      ) : (
        <div className="grid gap-3 md:grid-cols-3">
          <Field label="پیشوندها" hint="با ویرگول، مثل ۲۱،۲۲">
            <Input
              dir="ltr"
              value={prefixText}
              onChange={(e) => {
                setPrefixText(e.target.value);
                setDraft({ ...draft, prefixes: readPrefixes(e.target.value) });
              }}
            />
          </Field>
          <Field label="طول کد کالا (PLU)">
            <Select
              value={String(draft.pluLength)}
              onChange={(e) => setDraft({ ...draft, pluLength: Number(e.target.value) as ScaleConfig["pluLength"] })}
            >
              {PLU_LENGTHS.map((n) => (
                <option key={n} value={n}>
                  {toPersianDigits(n) + " رقم"}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="داخل بارکد">
            <Select value={draft.valueType} onChange={(e) => setDraft({ ...draft, valueType: e.target.value as ScaleValueType })}>
              <option value="weight">وزن (گرم)</option>
              <option value="price">مبلغ</option>
            </Select>
          </Field>
          {draft.valueType === "price" && (
            <label className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={draft.priceInToman}
                onChange={(e) => setDraft({ ...draft, priceInToman: e.target.checked })}
              />
              مبلغ به تومان است
            </label>
          )}
          {can("settings.manage") && (
            <div className="md:col-span-3">
              <ScopeAction onClick={() => void save()} loading={busy === "save"}>
                ذخیره
              </ScopeAction>
            </div>
          )}
        </div>
      )}
    </Card>
  );
}

/** Reads one label through the service, as the point of sale does. */
function ScanCard() {
  const [answer, setAnswer] = useState<ScaleScan | null>(null);

  // Each label scanned is read in turn; the answer shown is the last one's.
  const read = async (code: string) => {
    try {
      setAnswer(await apiRequest<ScaleScan>(scanPath(code)));
    } catch (error) {
      setAnswer(null);
      throw error;
    }
  };

  return (
    <Card title="آزمون اسکن">
      <ScanBox aria-label="بارکد ترازو" placeholder="2100042013750" action="خواندن" actionVariant="primary" onScan={read} />
      {answer && (
        <p className="mt-3" data-testid="scan-answer">
          {answer.item.name} — {formatMeasure(answer.qty)} کیلوگرم
          {answer.amount ? (
            <>
              {" — مبلغ "}
              <Money value={answer.amount} />
            </>
          ) : null}
        </p>
      )}
    </Card>
  );
}

/** The items' scale codes and container weights. */
function PluCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const query = useQuery(scalePluQuery());
  const [item, setItem] = useState<Item | null>(null);
  const [plu, setPlu] = useState("");
  const [tare, setTare] = useState<{ text: string; reading: TypedNumber }>({ text: "", reading: { ok: true, value: null, text: "" } });
  const manage = can("inventory.items.manage");
  const ready = !!item && plu.trim() !== "" && tare.reading.ok;

  const add = () =>
    run("add", async () => {
      if (!item || !tare.reading.ok) return;
      const body: Record<string, unknown> = { itemId: item.id, plu: plu.trim() };
      if (tare.reading.text !== "") body.tareKg = tare.reading.text;
      await apiRequest("/x/weighted/plu", { method: "POST", body });
      toast("ذخیره شد", "success");
      setItem(null);
      setPlu("");
      setTare({ text: "", reading: { ok: true, value: null, text: "" } });
      await invalidateAfterWrite(qc, scaleKeys.plu);
    });

  const remove = (row: ScalePlu) =>
    run("remove-" + row.id, async () => {
      await apiRequest(`/x/weighted/plu/${encodeURIComponent(String(row.id))}`, { method: "DELETE" });
      await invalidateAfterWrite(qc, scaleKeys.plu);
    });

  return (
    <Card title="کد ترازو (PLU) کالاها">
      {manage && (
        <div className="mb-4 grid items-end gap-3 md:grid-cols-4">
          <Field label="کالا">
            <ItemPicker label="کالای ترازو" value={item} onChange={setItem} />
          </Field>
          <Field label="کد ترازو">
            <Input aria-label="کد ترازو" kind="code" inputMode="numeric" value={plu} onChange={(e) => setPlu(e.target.value)} />
          </Field>
          <Field label="وزن ظرف (کیلوگرم)">
            <NumberInput text={tare.text} rule="weight" onTextChange={(text, reading) => setTare({ text, reading })} />
          </Field>
          <ScopeAction onClick={() => void add()} disabled={!ready} loading={busy === "add"}>
            افزودن
          </ScopeAction>
        </div>
      )}
      <ListView
        query={query}
        items={query.data}
        empty={{ title: "هنوز کدی تعریف نشده", description: "کد هر کالا را همان کدی بگذارید که در ترازو تعریف شده است." }}
      >
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>کد ترازو</Th>
                <Th>کالا</Th>
                <Th>قیمت هر کیلو</Th>
                <Th>ظرف</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <tr key={row.id}>
                  <Td>{toPersianDigits(row.plu)}</Td>
                  <Td>{row.item.name}</Td>
                  <Td>
                    <Money value={row.item.salePrice} />
                  </Td>
                  <Td>{row.tareKg ? toPersianDigits(row.tareKg) : "—"}</Td>
                  <Td>
                    {manage && (
                      <Button size="sm" variant="ghost" loading={busy === "remove-" + row.id} onClick={() => void remove(row)}>
                        حذف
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

/** Waste of weighed goods and shrinkage over the 30 days up to the day the page opened. */
function WasteCard() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  // Fixed when the page opens: the report does not move while it stays open.
  const [range] = useState(() => ({ from: isoDaysFromToday(-30), to: todayIso() }));
  const query = useQuery(scaleWasteQuery(range));
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState<{ text: string; reading: TypedNumber }>({ text: "", reading: { ok: true, value: null, text: "" } });
  const [reason, setReason] = useState("");
  const ready = !!item && qty.reading.ok && qty.reading.value !== null && qty.reading.value > 0n && reason.trim().length >= 2;

  const post = () =>
    run("waste", async () => {
      if (!item || !qty.reading.ok) return;
      await apiRequest("/x/weighted/waste", { method: "POST", body: { itemId: item.id, qtyKg: qty.reading.text, reason: reason.trim() } });
      toast("ضایعات ثبت شد", "success");
      setItem(null);
      setQty({ text: "", reading: { ok: true, value: null, text: "" } });
      setReason("");
      await invalidateAfterWrite(qc, scaleKeys.waste);
    });

  return (
    <Card title="ضایعات و افت وزنی (۳۰ روز اخیر)">
      {can("inventory.docs.create") && (
        <div className="mb-4 grid items-end gap-3 md:grid-cols-4">
          <Field label="کالا">
            <ItemPicker label="کالای ضایعات" value={item} onChange={setItem} />
          </Field>
          <Field label="وزن (کیلوگرم)">
            <NumberInput aria-label="وزن ضایعات" text={qty.text} rule="weight" onTextChange={(text, reading) => setQty({ text, reading })} />
          </Field>
          <Field label="علت">
            <Input aria-label="علت ضایعات" value={reason} onChange={(e) => setReason(e.target.value)} />
          </Field>
          <ScopeAction onClick={() => void post()} disabled={!ready} loading={busy === "waste"}>
            ثبت ضایعات
          </ScopeAction>
        </div>
      )}
      <ListView query={query} items={query.data} empty={{ title: "ضایعاتی ثبت نشده" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>کالا</Th>
                <Th>ضایعات (کیلو)</Th>
                <Th>ارزش</Th>
                <Th>خرید دوره (کیلو)</Th>
                <Th>درصد افت</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <tr key={String(row.itemId)}>
                  <Td>{row.name}</Td>
                  <Td>{formatMeasure(row.wasteKg)}</Td>
                  <Td>
                    <Money value={row.value} />
                  </Td>
                  <Td>{formatMeasure(row.purchasedKg)}</Td>
                  <Td>{bpPercentMeasure(row.shrinkageBp)}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

export function WeightedPage() {
  return (
    <div className="space-y-4">
      <PageHeader
        title="ترازو و فروش وزنی"
        description="بارکد ترازو در صفحه فروش خودکار خوانده می‌شود: کالا با وزن دقیق به سبد اضافه می‌شود"
      />
      <ConfigCard />
      <ScanCard />
      <PluCard />
      <WasteCard />
    </div>
  );
}
