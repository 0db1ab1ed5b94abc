"use client";

import { useState } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient, type UseQueryResult } from "@tanstack/react-query";
import {
  Button,
  cn,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  QueryError,
  type RowEditor,
  Select,
  useFormState,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { LINE_DECIMAL, formatMeasure, lineDecimal, readTypedNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import {
  createMaterial,
  materialsQuery,
  moveDelivery,
  previewYardSale,
  type SalePreview,
  type YardSaleBody,
  yardWritten,
  yardSaleSettlement,
} from "./queries";
import { loadKg, type LoadLine, type Material, tonsText, tripsFor, unitsPerTon } from "./model";
import type { MaterialDelivery } from "./model";


const BASE_UNITS = ["کیسه", "عدد", "متر مکعب"] as const;

const weight = (value: string | number) => formatMeasure(value, { maxDecimals: 3, grouped: true });

export function DispatchDialog({ delivery, onClose }: { delivery: MaterialDelivery; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ truck: delivery.truck ?? "", driver: delivery.driver ?? "", phone: delivery.phone ?? "" });
  const { truck, driver, phone } = form.values;
  const ready = truck.trim() !== "";

  const save = async () => {
    if (!ready) return false;
    await moveDelivery(delivery.id, { to: "dispatched", truck, driver, phone });
    toast("ارسال ثبت و به مشتری پیامک شد", "success");
    await yardWritten(qc);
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
      form={form}
      fields={[
        { kind: "code", name: "truck", label: "کامیون / پلاک" },
        { kind: "text", name: "driver", label: "راننده" },
        {
          kind: "custom",
          key: "phone",
          render: ({ set }) => (
            <Field label="موبایل راننده">
              <Input kind="phone" value={phone} onChange={(e) => set("phone", e.target.value)} />
            </Field>
          ),
        },
      ]}
    />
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

export function SaleDialog({ onClose }: { onClose: () => void }) {
  const materials = useQuery(materialsQuery());
  const rows = useRowEditor<SaleRow>({ empty: emptyRow, isValid: rowValid });
  const form = useFormState({ person: null as Person | null, address: "" });
  const { person, address } = form.values;
  const [truck, setTruck] = useState("");
  const [driver, setDriver] = useState("");
  const [phone, setPhone] = useState("");
  const [capacityText, setCapacityText] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);

  const list = materials.data ?? [];
  const capacity = lineDecimal(capacityText);
  const unreadable = capacity === null || rows.rows.some((r) => qtyOf(r) === null);
  const ready = person !== null && rows.valid.length > 0 && !unreadable;

  const body: YardSaleBody = {
    personId: person?.id ?? null,
    lines: rows.valid.map((r) => ({ itemId: r.itemId, unitId: r.unitId === "" ? null : r.unitId, qty: readQty(r.qty) })),
    address,
    truck,
    driver,
    phone,
    capacityTon: capacity ?? 0,
    freight: freight === null ? null : freight.toString(),
  };

  const sale = useQuotedSale<SalePreview>({
    inputs: body,
    quote: () => previewYardSale(body),
    amount: (p) => p.total,
    allowCredit: true,
    sale: () => yardSaleSettlement(body),
    mode: false,
    title: (p) => `فروش با ارسال — ${person?.displayName ?? ""}، ${weight(p.tons)} تن، ${toPersianDigits(p.trips)} سرویس`,
    success: (answer) => {
      const a = (answer ?? {}) as { number?: unknown; invoice?: { number?: unknown } | null };
      return `فاکتور ${toPersianDigits(a.invoice?.number ?? "")} و حواله ${toPersianDigits(a.number ?? "")} ثبت شد`;
    },
    dropOnClose: true,
    onSold: onClose,
  });

  const loadLines: LoadLine[] = rows.valid.map((r) => ({ itemId: r.itemId, unitId: r.unitId === "" ? null : r.unitId, qty: qtyOf(r) ?? 0 }));
  const tons = tonsText(loadKg(loadLines, list));
  const trips = capacity !== null ? tripsFor(Number(tons), capacity) : null;
  const over = trips !== null && capacity !== null && Number(tons) > capacity;

  const choosePerson = (p: Person | null) => {
    form.set("person", p);
    if (p && address.trim() === "" && p.address) form.set("address", p.address);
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
        form={form}
        columns={2}
        fields={[
          {
            // The customer's address fills an empty unloading address.
            kind: "custom",
            key: "person",
            render: () => (
              <Field label="مشتری">
                <PersonPicker label="مشتری" placeholder="جستجوی مشتری…" value={person} onChange={choosePerson} />
              </Field>
            ),
          },
          { kind: "text", name: "address", label: "آدرس تخلیه" },
        ]}
      >
        <LoadRows rows={rows} materials={materials} />
        <div className="mt-3 grid gap-3 md:grid-cols-3">
          <Field label="کامیون / پلاک">
            <Input kind="code" value={truck} onChange={(e) => setTruck(e.target.value)} />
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

/** The load, a row per material with its unit and quantity; the materials' failure with its retry above them. */
function LoadRows({ rows, materials }: { rows: RowEditor<SaleRow>; materials: UseQueryResult<Material[]> }) {
  const list = materials.data ?? [];
  const byId = new Map(list.map((m) => [m.id, m]));
  return (
    <div className="mt-3 space-y-2">
      <QueryError query={materials} />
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
  const form = useFormState({ name: "", code: "", baseUnit: BASE_UNITS[0] as string, unitKgText: "50", palletText: "", price: null as bigint | null });
  const { name, code, baseUnit, unitKgText, palletText, price } = form.values;
  const unitKg = lineDecimal(unitKgText);
  const perPallet = lineDecimal(palletText);
  const perTon = unitKg !== null ? unitsPerTon(unitKg) : null;
  const ready = name.trim().length >= 2 && perTon !== null && perPallet !== null;

  const save = async () => {
    if (!ready || unitKg === null || perPallet === null) return false;
    const body: Parameters<typeof createMaterial>[0] = {
      name,
      baseUnit,
      unitKg,
      perPallet: palletText.trim() === "" ? null : perPallet,
      price: (price ?? 0n).toString(),
    };
    if (code.trim() !== "") body.code = code;
    await createMaterial(body);
    toast("مصالح تعریف شد", "success");
    await yardWritten(qc);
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
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "code", name: "code", label: "کد" },
        { kind: "select", name: "baseUnit", label: "واحد پایه", options: BASE_UNITS.map((u) => ({ value: u, label: u })) },
        { kind: "number", name: "unitKgText", label: "وزن هر واحد (کیلوگرم)", rule: LINE_DECIMAL },
        { kind: "number", name: "palletText", label: "تعداد در پالت (اختیاری)", rule: LINE_DECIMAL },
        { kind: "money", name: "price", label: "قیمت هر واحد پایه" },
      ]}
    >
      {perTon !== null && (
        <p className="mt-3 text-sm" data-testid="unit-text">
          {`هر تن = ${formatMeasure(perTon, { decimals: 3, grouped: true })} ${baseUnit}`}
          {perPallet !== null && perPallet > 0 && `، هر پالت = ${formatMeasure(perPallet, { maxDecimals: 3, grouped: true })} ${baseUnit}`}
        </p>
      )}
    </FormDialog>
  );
}
