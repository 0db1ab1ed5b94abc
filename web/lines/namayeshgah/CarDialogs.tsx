"use client";

import { useState } from "react";
import { FormDialog, Money, useFormState } from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { costEntryCheck } from "@/archetypes/shared/costEntry";
import { buyCarSettlement, carCostSettlement, sellCarSettlement } from "./queries";
import { type DealerCar, VIN_MIN, wholeOrNull } from "./model";

export function PurchaseDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({
    vin: "",
    title: "",
    year: "",
    color: "",
    km: "",
    seller: null as Person | null,
    buyPrice: null as bigint | null,
    askPrice: null as bigint | null,
  });
  const { vin, title, year, color, km, seller, buyPrice, askPrice } = form.values;
  const [settling, setSettling] = useState(false);
  const yearValue = wholeOrNull(year);
  const kmValue = wholeOrNull(km);
  const ready =
    seller !== null &&
    vin.trim().length >= VIN_MIN &&
    title.trim().length >= 2 &&
    buyPrice !== null &&
    buyPrice !== 0n &&
    yearValue !== undefined &&
    kmValue !== undefined;

  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        wide
        title="خرید خودرو"
        submitLabel="پرداخت و ثبت"
        submitDisabled={!ready}
        missing={[vin.trim() === "" && "VIN", title.trim() === "" && "مدل", seller === null && "فروشنده", buyPrice === null && "قیمت خرید"]}
        submitDisabledReason={
          vin.trim() !== "" && vin.trim().length < VIN_MIN
            ? { text: "«VIN» هفده نویسه است", field: "VIN" }
            : title.trim().length === 1
              ? { text: "«مدل» دست‌کم دو حرف است", field: "مدل" }
              : buyPrice === 0n
                ? { text: "«قیمت خرید» باید بیشتر از صفر باشد", field: "قیمت خرید" }
                : yearValue === undefined || kmValue === undefined
                  ? "سال و کارکرد را اصلاح کنید"
                  : undefined
        }
        successMessage={null}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
        form={form}
        columns={2}
        fields={[
          { kind: "code", name: "vin", label: "VIN", autoFocus: true },
          { kind: "text", name: "title", label: "مدل" },
          { kind: "number", name: "year", label: "سال", rule: "count" },
          { kind: "text", name: "color", label: "رنگ" },
          { kind: "number", name: "km", label: "کارکرد (کیلومتر)", rule: "count" },
          personField<typeof form.values>("seller", { label: "فروشنده" }),
          { kind: "money", name: "buyPrice", label: "قیمت خرید" },
          { kind: "money", name: "askPrice", label: "قیمت پیشنهادی فروش" },
        ]}
      />
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={buyPrice}
          allowCredit
          title={`پرداخت خرید ${title.trim()}`}
          write={buyCarSettlement({
            vin: vin.trim(),
            title: title.trim(),
            year: yearValue,
            color: color.trim(),
            km: kmValue,
            sellerId: seller.id,
            buyPrice: buyPrice.toString(),
            askPrice: askPrice === null ? null : askPrice.toString(),
          })}
          success="خودرو خریداری شد"
          closeOnFailure
          onDone={onClose}
        />
      )}
    </>
  );
}

export function CostDialog({ car, onClose }: { car: DealerCar; onClose: () => void }) {
  const form = useFormState({ title: "", amount: null as bigint | null });
  const { title, amount } = form.values;
  const [settling, setSettling] = useState(false);
  const { ready, missing, submitDisabledReason } = costEntryCheck(title, amount);
  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title={`هزینه آماده‌سازی — ${car.title}`}
        submitLabel="پرداخت"
        submitDisabled={!ready}
        missing={missing}
        submitDisabledReason={submitDisabledReason}
        successMessage={null}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
        form={form}
        fields={[
          { kind: "text", name: "title", label: "شرح", autoFocus: true },
          { kind: "money", name: "amount", label: "مبلغ" },
        ]}
      />
      {ready && amount !== null && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title={`${title.trim()} — ${car.title}`}
          write={carCostSettlement(car.id, title.trim())}
          success="هزینه ثبت شد"
          onDone={onClose}
        />
      )}
    </>
  );
}

export function SaleDialog({ car, onClose }: { car: DealerCar; onClose: () => void }) {
  const ask = serviceRialOrZero(car.askPrice);
  const form = useFormState({ buyer: null as Person | null, price: (ask === 0n ? null : ask) as bigint | null });
  const { buyer, price } = form.values;
  const [settling, setSettling] = useState(false);
  const ready = buyer !== null && price !== null && price !== 0n;
  const profit = price === null ? null : price - serviceRialOrZero(car.totalCost);
  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title={`فروش ${car.title}`}
        submitLabel="تسویه"
        submitDisabled={!ready}
        missing={[buyer === null && "خریدار", price === null && "قیمت فروش"]}
        submitDisabledReason={price === 0n ? { text: "«قیمت فروش» باید بیشتر از صفر باشد", field: "قیمت فروش" } : undefined}
        successMessage={null}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
        form={form}
        fields={[personField<typeof form.values>("buyer", { label: "خریدار" }), { kind: "money", name: "price", label: "قیمت فروش" }]}
      >
        {profit !== null && (
          <p className="text-sm" data-testid="sale-profit">
            بهای تمام‌شده <Money value={car.totalCost} />، سود <Money value={profit.toString()} colored />
          </p>
        )}
      </FormDialog>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={price}
          allowCredit
          title={`فروش ${car.title}`}
          write={sellCarSettlement(car.id, buyer.id, price)}
          success={(answer) => `فروخته شد — فاکتور ${toPersianDigits((answer as { number?: string } | null)?.number ?? "")}`}
          closeOnFailure
          onDone={onClose}
        />
      )}
    </>
  );
}
