"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { DASHBOARD_KEY } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
} from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatMoney, joinParts, readTypedNumber, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { DEALER_CARS_KEY, dealerCarsQuery } from "./queries";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;

export interface DealerCar {
  id: EntityId;
  title: string;
  vin: string;
  year: number | null;
  color: string;
  km: number | null;
  buyPrice: Amount;
  costs: Amount;
  totalCost: Amount;
  askPrice: Amount;
  salePrice: Amount;
  profit: Amount;
  days: number;
  status: string;
}

export { DEALER_CARS_KEY } from "./queries";
const WRITE_KEYS = [DEALER_CARS_KEY, DASHBOARD_KEY];

/** A VIN has at least 17 characters. */
export const VIN_MIN = 17;

/**
 * A year or odometer as sent: the whole number read (Persian digits and
 * thousands marks read too), null when empty or 0; undefined when the text is
 * no number, which the form refuses.
 */
export function wholeOrNull(text: string): number | null | undefined {
  const read = readTypedNumber(text);
  if (!read.ok) return undefined;
  if (read.value === null || read.value === 0n) return null;
  return Number(read.value);
}

function carSubtitle(car: DealerCar): string {
  const parts: string[] = [];
  if (car.year) parts.push(toPersianDigits(car.year));
  if (car.color) parts.push(car.color);
  if (car.km !== null && car.km !== undefined) parts.push(`${formatMoney(BigInt(car.km))} کیلومتر`);
  return joinParts(parts);
}

function PurchaseDialog({ onClose }: { onClose: () => void }) {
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
        successMessage={null}
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="VIN">
            <Input data-autofocus dir="ltr" className="code-text" value={vin} onChange={(e) => setVin(e.target.value)} />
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

function CostDialog({ car, onClose }: { car: DealerCar; onClose: () => void }) {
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

function SaleDialog({ car, onClose }: { car: DealerCar; onClose: () => void }) {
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

type Open = { kind: "buy" } | { kind: "cost"; car: DealerCar } | { kind: "sell"; car: DealerCar } | null;

/** The dealer's own cars: purchase, preparation costs, sale, profit and days in stock. */
export function CarsPage() {
  const { can } = useSession();
  const cars = useQuery(dealerCarsQuery());
  const [open, setOpen] = useState<Open>(null);
  const close = () => setOpen(null);
  return (
    <div className="space-y-4">
      <PageHeader
        title="خودروهای نمایشگاه"
        description="خودروهای ملکی، هزینه آماده‌سازی، سود و روزهای خواب"
        actions={can("purchase.invoice.create") ? <Button onClick={() => setOpen({ kind: "buy" })}>+ خرید خودرو</Button> : null}
      />
      <Card>
        <ListView query={cars} items={cars.data} empty={{ title: "خودرویی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>خودرو</Th>
                  <Th>خرید / هزینه</Th>
                  <Th>قیمت</Th>
                  <Th>سود</Th>
                  <Th>روز</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((car) => {
                  const sold = car.status !== "stock";
                  return (
                    <tr key={String(car.id)}>
                      <Td>
                        <div className="font-medium">{car.title}</div>
                        <div className="text-xs">
                          <Code>{car.vin}</Code>
                        </div>
                        <div className="text-xs text-gray-500">{carSubtitle(car)}</div>
                      </Td>
                      <Td>
                        <Money value={car.buyPrice} />
                        <div className="text-xs text-gray-500">
                          هزینه <Money value={car.costs} />
                        </div>
                      </Td>
                      <Td>
                        {sold ? (
                          <>
                            <Money value={car.salePrice} /> <Badge tone="green">فروخته</Badge>
                          </>
                        ) : (
                          <Money value={car.askPrice} />
                        )}
                      </Td>
                      <Td>{car.profit ? <Money value={car.profit} colored /> : "—"}</Td>
                      <Td>{toPersianDigits(car.days)}</Td>
                      <Td>
                        {!sold && (
                          <div className="flex gap-1">
                            {can("treasury.receive") && (
                              <Button size="sm" variant="outline" onClick={() => setOpen({ kind: "cost", car })}>
                                هزینه
                              </Button>
                            )}
                            {can("sales.invoice.create") && (
                              <Button size="sm" onClick={() => setOpen({ kind: "sell", car })}>
                                فروش
                              </Button>
                            )}
                          </div>
                        )}
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {open?.kind === "buy" && <PurchaseDialog onClose={close} />}
      {open?.kind === "cost" && <CostDialog car={open.car} onClose={close} />}
      {open?.kind === "sell" && <SaleDialog car={open.car} onClose={close} />}
    </div>
  );
}
