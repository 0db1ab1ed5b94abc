"use client";

import { useState } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  CodeInput,
  ErrorState,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  Select,
  cn,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { LINE_DECIMAL, formatMeasure, lineDecimal, readTypedNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { MASALEH_DELIVERIES_KEY, MASALEH_MATERIALS_KEY, materialsQuery } from "./queries";
import { loadKg, tonsText, tripsFor, unitsPerTon, type LoadLine } from "./model";
import type { MaterialDelivery } from "./DeliveriesPage";

const WRITE_KEYS = [[MASALEH_DELIVERIES_KEY], MASALEH_MATERIALS_KEY];

const BASE_UNITS = ["کیسه", "عدد", "متر مکعب"] as const;

const weight = (value: string | number) => formatMeasure(value, { maxDecimals: 3, grouped: true });

export function DispatchDialog({ delivery, onClose }: { delivery: MaterialDelivery; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [truck, setTruck] = useState(delivery.truck ?? "");
  const [driver, setDriver] = useState(delivery.driver ?? "");
  const [phone, setPhone] = useState(delivery.phone ?? "");
  const ready = truck.trim() !== "";

  const save = async () => {
    if (!ready) return false;
    await apiRequest(`/masaleh/deliveries/${delivery.id}/status`, { method: "POST", body: { to: "dispatched", truck, driver, phone } });
    toast("ارسال ثبت و به مشتری پیامک شد", "success");
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ارسال حواله ${toPersianDigits(delivery.number)}`}
      submitLabel="ثبت ارسال"
      submitDisabled={!ready}
      missing={[truck.trim() === "" && "کامیون / پلاک"]}
      successMessage={null}
      onSubmit={save}
    >
      <div className="space-y-3">
        <Field label="کامیون / پلاک">
          <Input value={truck} onChange={(e) => setTruck(e.target.value)} />
        </Field>
        <Field label="راننده">
          <Input value={driver} onChange={(e) => setDriver(e.target.value)} />
        </Field>
        <Field label="موبایل راننده">
          <Input kind="phone" value={phone} onChange={(e) => setPhone(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

interface SaleRow {
  itemId: string;
  unitId: string;
  qty: string;
}

const emptyRow = (): SaleRow => ({ itemId: "", unitId: "", qty: "" });
const qtyOf = (row: SaleRow) => lineDecimal(row.qty);
const rowValid = (row: SaleRow) => row.itemId !== "" && (qtyOf(row) ?? 0) > 0;

interface Preview {
  total: string;
  tons: string | number;
  trips: number;
}

export function SaleDialog({ onClose }: { onClose: () => void }) {
  const materials = useQuery(materialsQuery());
  const rows = useRowEditor<SaleRow>({ empty: emptyRow, isValid: rowValid });
  const [person, setPerson] = useState<Person | null>(null);
  const [address, setAddress] = useState("");
  const [truck, setTruck] = useState("");
  const [driver, setDriver] = useState("");
  const [phone, setPhone] = useState("");
  const [capacityText, setCapacityText] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);

  const list = materials.data ?? [];
  const byId = new Map(list.map((m) => [m.id, m]));
  const capacity = lineDecimal(capacityText);
  const unreadable = capacity === null || rows.rows.some((r) => qtyOf(r) === null);
  const ready = person !== null && rows.valid.length > 0 && !unreadable;

  const body = {
    personId: person?.id ?? null,
    lines: rows.valid.map((r) => ({ itemId: r.itemId, unitId: r.unitId === "" ? null : r.unitId, qty: readQty(r.qty) })),
    address,
    truck,
    driver,
    phone,
    capacityTon: capacity ?? 0,
    freight: freight === null ? null : freight.toString(),
  };

  const sale = useQuotedSale<Preview>({
    inputs: body,
    quote: () => apiRequest<Preview>("/masaleh/sales/preview", { method: "POST", body }),
    amount: (p) => p.total,
    allowCredit: true,
    sale: () => ({ path: "/masaleh/sales", body }),
    mode: false,
    title: (p) => `فروش با ارسال — ${person?.displayName ?? ""}، ${weight(p.tons)} تن، ${toPersianDigits(p.trips)} سرویس`,
    success: (answer) => {
      const a = (answer ?? {}) as { number?: unknown; invoice?: { number?: unknown } | null };
      return `فاکتور ${toPersianDigits(a.invoice?.number ?? "")} و حواله ${toPersianDigits(a.number ?? "")} ثبت شد`;
    },
    invalidate: WRITE_KEYS,
    dropOnClose: true,
    onSold: onClose,
  });

  const loadLines: LoadLine[] = rows.valid.map((r) => ({ itemId: r.itemId, unitId: r.unitId === "" ? null : r.unitId, qty: qtyOf(r) ?? 0 }));
  const tons = tonsText(loadKg(loadLines, list));
  const trips = capacity !== null ? tripsFor(Number(tons), capacity) : null;
  const over = trips !== null && capacity !== null && Number(tons) > capacity;

  const choosePerson = (p: Person | null) => {
    setPerson(p);
    if (p && address.trim() === "" && p.address) setAddress(p.address);
  };

  // The quote opens the settlement; the form stays (hidden) until the sale is made.
  const proceed = async () => {
    if (ready && (await sale.ask())) sale.settle();
    return false;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="فروش با ارسال"
        submitLabel="ادامه و تسویه"
        submitDisabled={!ready}
        missing={[person === null && "مشتری"]}
        submitDisabledReason={
          unreadable
            ? "مقدار ردیف‌ها و ظرفیت کامیون را اصلاح کنید"
            : rows.valid.length === 0
              ? "دست‌کم یک ردیف مصالح بیفزایید"
              : undefined
        }
        successMessage={null}
        onSubmit={proceed}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" placeholder="جستجوی مشتری…" value={person} onChange={choosePerson} />
          </Field>
          <Field label="آدرس تخلیه">
            <Input value={address} onChange={(e) => setAddress(e.target.value)} />
          </Field>
        </div>
        <div className="mt-3 space-y-2">
          {materials.isError && <ErrorState error={materials.error} onRetry={() => void materials.refetch()} />}
          {rows.rows.map((row, i) => {
            const n = toPersianDigits(i + 1);
            const material = byId.get(row.itemId);
            const base = material?.units[0]?.name ?? "";
            return (
              <div key={rows.keys[i]} className="flex flex-wrap items-start gap-2">
                <Field label="مصالح" className="min-w-56 flex-1">
                  <Select aria-label={`مصالح ردیف ${n}`} value={row.itemId} onChange={(e) => rows.update(i, { itemId: e.target.value, unitId: "" })}>
                    <option value="">انتخاب…</option>
                    {list.map((m) => (
                      <option key={m.id} value={m.id}>
                        {m.name}
                      </option>
                    ))}
                  </Select>
                </Field>
                <Field label="واحد">
                  <Select aria-label={`واحد ردیف ${n}`} disabled={!material} value={row.unitId} onChange={(e) => rows.update(i, { unitId: e.target.value })}>
                    {(material?.units ?? []).map((u) => (
                      <option key={u.unitId ?? ""} value={u.unitId ?? ""}>
                        {u.unitId === null ? u.name : `${u.name} (${formatMeasure(u.factor, { maxDecimals: 3, grouped: true })} ${base})`}
                      </option>
                    ))}
                  </Select>
                </Field>
                <Field label="مقدار" className="w-28">
                  <NumberInput aria-label={`مقدار ردیف ${n}`} rule={LINE_DECIMAL} text={row.qty} onTextChange={(qty) => rows.update(i, { qty })} />
                </Field>
                <Button variant="ghost" className="mt-6" aria-label={`حذف ردیف ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </div>
            );
          })}
          <Button variant="secondary" size="sm" onClick={rows.add}>
            ردیف
          </Button>
        </div>
        <div className="mt-3 grid gap-3 md:grid-cols-3">
          <Field label="کامیون / پلاک">
            <Input value={truck} onChange={(e) => setTruck(e.target.value)} />
          </Field>
          <Field label="راننده">
            <Input value={driver} onChange={(e) => setDriver(e.target.value)} />
          </Field>
          <Field label="موبایل راننده">
            <Input kind="phone" value={phone} onChange={(e) => setPhone(e.target.value)} />
          </Field>
          <Field label="ظرفیت کامیون (تن)">
            <NumberInput aria-label="ظرفیت کامیون (تن)" rule={LINE_DECIMAL} text={capacityText} onTextChange={setCapacityText} />
          </Field>
          <Field label="کرایه حمل">
            <MoneyInput value={freight} onValueChange={setFreight} />
          </Field>
        </div>
        {rows.valid.length > 0 && (
          <p
            data-testid="load"
            className={cn(
              "mt-3 rounded-lg p-3 text-sm",
              over ? "bg-amber-100 text-amber-900 dark:bg-amber-950 dark:text-amber-200" : "bg-gray-50 dark:bg-gray-800",
            )}
          >
            {`وزن بار ${weight(tons)} تن`}
            {trips !== null && `، ${toPersianDigits(trips)} سرویس`}
            {over && " (بیش از ظرفیت یک کامیون)"}
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}

/** A typed quantity as decimal text. */
function readQty(text: string): string {
  const read = readTypedNumber(text, LINE_DECIMAL);
  return read.ok ? read.text : "";
}

export function NewMaterialDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [name, setName] = useState("");
  const [code, setCode] = useState("");
  const [baseUnit, setBaseUnit] = useState<string>(BASE_UNITS[0]);
  const [unitKgText, setUnitKgText] = useState("50");
  const [palletText, setPalletText] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const unitKg = lineDecimal(unitKgText);
  const perPallet = lineDecimal(palletText);
  const perTon = unitKg !== null ? unitsPerTon(unitKg) : null;
  const ready = name.trim().length >= 2 && perTon !== null && perPallet !== null;

  const save = async () => {
    if (!ready || unitKg === null || perPallet === null) return false;
    const body: Record<string, unknown> = {
      name,
      baseUnit,
      unitKg,
      perPallet: palletText.trim() === "" ? null : perPallet,
      price: (price ?? 0n).toString(),
    };
    if (code.trim() !== "") body.code = code;
    await apiRequest("/masaleh/materials", { method: "POST", body });
    toast("مصالح تعریف شد", "success");
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="مصالح جدید"
      submitLabel="ذخیره"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام» دست‌کم دو حرف است", field: "نام" }
          : perTon === null
            ? { text: "«وزن هر واحد» را اصلاح کنید", field: "وزن هر واحد (کیلوگرم)" }
            : perPallet === null
              ? { text: "«تعداد در پالت» را اصلاح کنید", field: "تعداد در پالت (اختیاری)" }
              : undefined
      }
      successMessage={null}
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="کد">
          <CodeInput value={code} onChange={(e) => setCode(e.target.value)} />
        </Field>
        <Field label="واحد پایه">
          <Select value={baseUnit} onChange={(e) => setBaseUnit(e.target.value)}>
            {BASE_UNITS.map((u) => (
              <option key={u} value={u}>
                {u}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="وزن هر واحد (کیلوگرم)">
          <NumberInput rule={LINE_DECIMAL} text={unitKgText} onTextChange={setUnitKgText} />
        </Field>
        <Field label="تعداد در پالت (اختیاری)">
          <NumberInput rule={LINE_DECIMAL} text={palletText} onTextChange={setPalletText} />
        </Field>
        <Field label="قیمت هر واحد پایه">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
      {perTon !== null && (
        <p className="mt-3 text-sm" data-testid="unit-text">
          {`هر تن = ${formatMeasure(perTon, { decimals: 3, grouped: true })} ${baseUnit}`}
          {perPallet !== null && perPallet > 0 && `، هر پالت = ${formatMeasure(perPallet, { maxDecimals: 3, grouped: true })} ${baseUnit}`}
        </p>
      )}
    </FormDialog>
  );
}
