"use client";

import { useState } from "react";
import { Code, Field, Input, Money, MoneyInput, NumberInput, Select, ViewDialog } from "@/frame/ui";
import { groupedNumber, toPersianDigits } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { RUG_MATERIALS, RUG_WHOLE_RULE, pricePerM2, rugArea, rugMarketSize, rugSalePrice, rugWhole } from "./model";
import { RUGS_KEY, rials, shownPrice, type Rug } from "./shared";

export function BuyDialog({ onClose }: { onClose: () => void }) {
  const [title, setTitle] = useState("");
  const [city, setCity] = useState("");
  const [design, setDesign] = useState("");
  const [material, setMaterial] = useState("wool");
  const [raj, setRaj] = useState("");
  const [colors, setColors] = useState("");
  const [width, setWidth] = useState("");
  const [length, setLength] = useState("");
  const [perM2, setPerM2] = useState<bigint | null>(null);
  const [seller, setSeller] = useState<Person | null>(null);
  const [buyPrice, setBuyPrice] = useState<bigint | null>(null);

  const w = rugWhole(width);
  const l = rugWhole(length);
  const sized = w > 0 && l > 0;
  let listPrice: bigint | null = null;
  try {
    listPrice = rugSalePrice(w, l, perM2 ?? 0n);
  } catch {
    listPrice = null;
  }
  const computable = listPrice !== null && perM2 !== null;
  const ready = seller !== null && title.trim().length >= 2 && computable && listPrice !== 0n && buyPrice !== null;
  const rajValue = rugWhole(raj);

  const body: Record<string, unknown> = {
    ...(title.trim() ? { title: title.trim() } : {}),
    ...(city.trim() ? { city: city.trim() } : {}),
    ...(design.trim() ? { design: design.trim() } : {}),
    material,
    raj: rajValue === 0 ? null : rajValue,
    widthCm: w,
    lengthCm: l,
    ...(colors.trim() ? { colors: colors.trim() } : {}),
    perM2: (perM2 ?? 0n).toString(),
    sellerId: seller?.id ?? "",
    buyPrice: (buyPrice ?? 0n).toString(),
  };

  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        wide
        title="خرید فرش دستباف"
        submitLabel="پرداخت و ثبت"
        submitDisabled={!ready}
        missing={[
          title.trim() === "" && "عنوان",
          width.trim() === "" && "عرض (سانتی‌متر)",
          length.trim() === "" && "طول (سانتی‌متر)",
          perM2 === null && "قیمت فروش هر متر",
          seller === null && "فروشنده / بافنده",
          buyPrice === null && "قیمت خرید",
        ]}
        submitDisabledReason={
          title.trim().length === 1
            ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان" }
            : width.trim() !== "" && length.trim() !== "" && !sized
              ? "عرض و طول را اصلاح کنید"
              : perM2 !== null && (listPrice === null || listPrice === 0n)
                ? { text: "«قیمت فروش هر متر» را اصلاح کنید", field: "قیمت فروش هر متر" }
                : undefined
        }
        settle={{
            total: buyPrice ?? 0n,
            allowCredit: true,
            title: "خرید " + title.trim(),
            path: "/farsh/rugs",
            body,
            member: "payments",
            success: (answer) => `فرش ${String((answer as { code?: unknown } | null)?.code ?? "")} ثبت شد`,
            invalidate: [RUGS_KEY],
          }}
      >
        <div className="grid gap-3 md:grid-cols-3">
          <Field label="عنوان">
            <Input data-autofocus value={title} onChange={(e) => setTitle(e.target.value)} />
          </Field>
          <Field label="شهر">
            <Input value={city} onChange={(e) => setCity(e.target.value)} />
          </Field>
          <Field label="نقشه">
            <Input value={design} onChange={(e) => setDesign(e.target.value)} />
          </Field>
          <Field label="جنس">
            <Select value={material} onChange={(e) => setMaterial(e.target.value)}>
              {RUG_MATERIALS.map((m) => (
                <option key={m.value} value={m.value}>
                  {m.label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="رج">
            <NumberInput rule={RUG_WHOLE_RULE} text={raj} onTextChange={setRaj} />
          </Field>
          <Field label="رنگ‌بندی">
            <Input value={colors} onChange={(e) => setColors(e.target.value)} />
          </Field>
          <Field label="عرض (سانتی‌متر)">
            <NumberInput rule={RUG_WHOLE_RULE} text={width} onTextChange={setWidth} />
          </Field>
          <Field label="طول (سانتی‌متر)">
            <NumberInput rule={RUG_WHOLE_RULE} text={length} onTextChange={setLength} />
          </Field>
          <Field label="قیمت فروش هر متر">
            <MoneyInput value={perM2} onValueChange={setPerM2} />
          </Field>
          <Field label="فروشنده / بافنده">
            <PersonPicker label="فروشنده / بافنده" value={seller} onChange={setSeller} />
          </Field>
          <Field label="قیمت خرید">
            <MoneyInput value={buyPrice} onValueChange={setBuyPrice} />
          </Field>
        </div>
        {sized && (
          <p className="mt-3 text-sm" data-testid="rug-preview">
            {`${rugMarketSize(w, l)}، ${groupedNumber(rugArea(w, l))} متر مربع`}
            {computable && listPrice !== null && (
              <>
                {"، قیمت فروش "}
                <Money value={listPrice} />
              </>
            )}
          </p>
        )}
      </SettleFormDialog>
    </>
  );
}

export function SellDialog({ rug, onClose }: { rug: Rug; onClose: () => void }) {
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [price, setPrice] = useState<bigint | null>(() => rials(rug.price));
  const ready = buyer !== null && price !== null && price !== 0n;
  const perM2 = price === null ? null : pricePerM2(price, rug.widthCm, rug.lengthCm);

  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title={<>فروش {rug.title} (<Code>{rug.code}</Code>)</>}
        submitLabel="تسویه"
        submitDisabled={!ready}
        missing={[buyer === null && "خریدار", price === null && "قیمت توافقی"]}
        submitDisabledReason={price === 0n ? { text: "«قیمت توافقی» باید بیشتر از صفر باشد", field: "قیمت توافقی" } : undefined}
        settle={{
            total: price ?? 0n,
            allowCredit: true,
            title: "فروش " + rug.title,
            path: `/farsh/rugs/${rug.id}/sell`,
            body: { buyerId: buyer?.id ?? "", price: (price ?? 0n).toString() },
            member: "payments",
            success: (answer) => "فروخته شد — فاکتور " + toPersianDigits((answer as { number?: unknown } | null)?.number ?? ""),
            invalidate: [RUGS_KEY],
          }}
      >
        <div className="grid gap-3">
          <Field label="خریدار">
            <PersonPicker label="خریدار" value={buyer} onChange={setBuyer} />
          </Field>
          <Field label="قیمت توافقی">
            <MoneyInput value={price} onValueChange={setPrice} />
          </Field>
          {price !== null && (
            <p className="text-sm" data-testid="sale-preview">
              {"قیمت متری "}
              {perM2 === null ? "—" : <Money value={perM2} />}
              {"، سود "}
              <Money value={price - rials(rug.buyPrice)} />
            </p>
          )}
        </div>
      </SettleFormDialog>
    </>
  );
}

export function IdentityCard({ rug, onClose }: { rug: Rug; onClose: () => void }) {
  const area = rug.area === null || rug.area === undefined ? "—" : `${groupedNumber(rug.area)} متر مربع`;
  const pairs: Array<[string, string]> = [
    ["عنوان", rug.title],
    ["شهر", rug.city],
    ["نقشه", rug.design],
    ["جنس", rug.materialLabel],
    ["رج", rug.raj === null || rug.raj === undefined ? "—" : groupedNumber(rug.raj)],
    ["تراکم گره در متر مربع", rug.knots === null || rug.knots === undefined ? "—" : groupedNumber(rug.knots)],
    ["ابعاد (سانتی‌متر)", `${groupedNumber(rug.widthCm)} × ${groupedNumber(rug.lengthCm)}`],
    ["مساحت", rug.size ? `${area} (${rug.size})` : area],
    ["رنگ‌بندی", rug.colors || "—"],
  ];
  return (
    <ViewDialog
      open
      onClose={onClose}
      title={<>شناسنامه فرش <Code>{rug.code}</Code></>}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <div className="print-area" data-testid="rug-card">
        <dl className="grid grid-cols-2 gap-x-6 gap-y-2 text-sm">
          {pairs.map(([label, value]) => (
            <div key={label} className="flex justify-between gap-2">
              <dt className="text-gray-600 dark:text-gray-400">{label}</dt>
              <dd className="font-medium">{value}</dd>
            </div>
          ))}
        </dl>
        <p className="mt-3 font-bold">
          {"قیمت: "}
          <Money value={rials(shownPrice(rug))} />
          {" ریال"}
        </p>
      </div>
    </ViewDialog>
  );
}
