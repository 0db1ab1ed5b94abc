"use client";

import { Code, Money, useFormState, ViewDialog } from "@/frame/ui";
import { groupedNumber, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { type Person, personField } from "@/shared/lookups";
import { RUG_MATERIALS, RUG_WHOLE_RULE, pricePerM2, rugArea, rugMarketSize, rugSalePrice, rugWhole } from "./model";
import { shownPrice, type Rug } from "./shared";
import { type BuyRugBody, buyRugSettlement, sellRugSettlement } from "./queries";

export function BuyDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({
    title: "",
    city: "",
    design: "",
    material: "wool",
    raj: "",
    colors: "",
    width: "",
    length: "",
    perM2: null as bigint | null,
    seller: null as Person | null,
    buyPrice: null as bigint | null,
  });
  const { title, city, design, material, raj, colors, width, length, perM2, seller, buyPrice } = form.values;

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

  const body: BuyRugBody = {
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
            write: buyRugSettlement(body),
            success: (answer) => `فرش ${String((answer as { code?: unknown } | null)?.code ?? "")} ثبت شد`,
          }}
        form={form}
        columns={3}
        fields={[
          { kind: "text", name: "title", label: "عنوان", autoFocus: true },
          { kind: "text", name: "city", label: "شهر" },
          { kind: "text", name: "design", label: "نقشه" },
          { kind: "select", name: "material", label: "جنس", options: RUG_MATERIALS },
          { kind: "number", name: "raj", label: "رج", rule: RUG_WHOLE_RULE },
          { kind: "text", name: "colors", label: "رنگ‌بندی" },
          { kind: "number", name: "width", label: "عرض (سانتی‌متر)", rule: RUG_WHOLE_RULE },
          { kind: "number", name: "length", label: "طول (سانتی‌متر)", rule: RUG_WHOLE_RULE },
          { kind: "money", name: "perM2", label: "قیمت فروش هر متر" },
          personField<typeof form.values>("seller", { label: "فروشنده / بافنده" }),
          { kind: "money", name: "buyPrice", label: "قیمت خرید" },
        ]}
      >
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
  const form = useFormState(() => ({ buyer: null as Person | null, price: serviceRialOrZero(rug.price) as bigint | null }));
  const { buyer, price } = form.values;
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
            write: sellRugSettlement(rug.id, { buyerId: buyer?.id ?? "", price: (price ?? 0n).toString() }),
            success: (answer) => "فروخته شد — فاکتور " + toPersianDigits((answer as { number?: unknown } | null)?.number ?? ""),
          }}
        form={form}
        fields={[
          personField<typeof form.values>("buyer", { label: "خریدار" }),
          { kind: "money", name: "price", label: "قیمت توافقی" },
        ]}
      >
        {price !== null && (
          <p className="text-sm" data-testid="sale-preview">
            {"قیمت متری "}
            {perM2 === null ? "—" : <Money value={perM2} />}
            {"، سود "}
            <Money value={price - serviceRialOrZero(rug.buyPrice)} />
          </p>
        )}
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
          <Money value={serviceRialOrZero(shownPrice(rug))} />
          {" ریال"}
        </p>
      </div>
    </ViewDialog>
  );
}
