"use client";

import { useState } from "react";
import { Field, FormDialog, Input, Money, MoneyInput, NumberInput } from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { toPersianDigits } from "@/framework/value";
import { WRITE_KEYS } from "./queries";
import { type DealerCar, VIN_MIN, wholeOrNull } from "./model";

export function PurchaseDialog({ onClose }: { onClose: () => void }) {
  const [vin, setVin] = useState("");
  const [title, setTitle] = useState("");
  const [year, setYear] = useState("");
  const [color, setColor] = useState("");
  const [km, setKm] = useState("");
  const [seller, setSeller] = useState<Person | null>(null);
  const [buyPrice, setBuyPrice] = useState<bigint | null>(null);
  const [askPrice, setAskPrice] = useState<bigint | null>(null);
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
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="VIN">
            <Input data-autofocus kind="code" value={vin} onChange={(e) => setVin(e.target.value)} />
          </Field>
          <Field label="مدل">
            <Input value={title} onChange={(e) => setTitle(e.target.value)} />
          </Field>
          <Field label="سال">
            <NumberInput text={year} onTextChange={(t) => setYear(t)} />
          </Field>
          <Field label="رنگ">
            <Input value={color} onChange={(e) => setColor(e.target.value)} />
          </Field>
          <Field label="کارکرد (کیلومتر)">
            <NumberInput text={km} onTextChange={(t) => setKm(t)} />
          </Field>
          <Field label="فروشنده">
            <PersonPicker label="فروشنده" value={seller} onChange={setSeller} />
          </Field>
          <Field label="قیمت خرید">
            <MoneyInput value={buyPrice} onValueChange={setBuyPrice} />
          </Field>
          <Field label="قیمت پیشنهادی فروش">
            <MoneyInput value={askPrice} onValueChange={setAskPrice} />
          </Field>
        </div>
      </FormDialog>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={buyPrice}
          allowCredit
          title={`پرداخت خرید ${title.trim()}`}
          path="/namayeshgah/cars"
          body={{
            vin: vin.trim(),
            title: title.trim(),
            year: yearValue,
            color: color.trim(),
            km: kmValue,
            sellerId: seller.id,
            buyPrice: buyPrice.toString(),
            askPrice: askPrice === null ? null : askPrice.toString(),
          }}
          member="payments"
          success="خودرو خریداری شد"
          invalidate={WRITE_KEYS}
          closeOnFailure
          onDone={onClose}
        />
      )}
    </>
  );
}

export function CostDialog({ car, onClose }: { car: DealerCar; onClose: () => void }) {
  const [title, setTitle] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [settling, setSettling] = useState(false);
  const ready = title.trim().length >= 2 && amount !== null && amount !== 0n;
  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title={`هزینه آماده‌سازی — ${car.title}`}
        submitLabel="پرداخت"
        submitDisabled={!ready}
        missing={[title.trim() === "" && "شرح", amount === null && "مبلغ"]}
        submitDisabledReason={
          title.trim().length === 1
            ? { text: "«شرح» دست‌کم دو حرف است", field: "شرح" }
            : amount === 0n
              ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
              : undefined
        }
        successMessage={null}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
      >
        <div className="grid gap-3">
          <Field label="شرح">
            <Input data-autofocus value={title} onChange={(e) => setTitle(e.target.value)} />
          </Field>
          <Field label="مبلغ">
            <MoneyInput value={amount} onValueChange={setAmount} />
          </Field>
        </div>
      </FormDialog>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title={`${title.trim()} — ${car.title}`}
          path={`/namayeshgah/cars/${encodeURIComponent(String(car.id))}/costs`}
          body={{ title: title.trim() }}
          member="payments"
          success="هزینه ثبت شد"
          invalidate={WRITE_KEYS}
          onDone={onClose}
        />
      )}
    </>
  );
}

export function SaleDialog({ car, onClose }: { car: DealerCar; onClose: () => void }) {
  const ask = BigInt(car.askPrice || "0");
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [price, setPrice] = useState<bigint | null>(ask === 0n ? null : ask);
  const [settling, setSettling] = useState(false);
  const ready = buyer !== null && price !== null && price !== 0n;
  const profit = price === null ? null : price - BigInt(car.totalCost || "0");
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
      >
        <div className="grid gap-3">
          <Field label="خریدار">
            <PersonPicker label="خریدار" value={buyer} onChange={setBuyer} />
          </Field>
          <Field label="قیمت فروش">
            <MoneyInput value={price} onValueChange={setPrice} />
          </Field>
          {profit !== null && (
            <p className="text-sm" data-testid="sale-profit">
              بهای تمام‌شده <Money value={car.totalCost} />، سود <Money value={profit.toString()} colored />
            </p>
          )}
        </div>
      </FormDialog>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={price}
          allowCredit
          title={`فروش ${car.title}`}
          path={`/namayeshgah/cars/${encodeURIComponent(String(car.id))}/sell`}
          body={{ buyerId: buyer.id, price: price.toString() }}
          member="payments"
          success={(answer) => `فروخته شد — فاکتور ${toPersianDigits((answer as { number?: string } | null)?.number ?? "")}`}
          invalidate={WRITE_KEYS}
          closeOnFailure
          onDone={onClose}
        />
      )}
    </>
  );
}
