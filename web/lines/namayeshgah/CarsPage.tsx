"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { DEALER_CARS_KEY, dealerCarsQuery } from "./queries";
import type { DealerCar } from "./model";

// The dialogs come once the page is idle, or when first opened.
const PurchaseDialog = lazyDialog(() => import("./CarDialogs").then((m) => m.PurchaseDialog));
const CostDialog = lazyDialog(() => import("./CarDialogs").then((m) => m.CostDialog));
const SaleDialog = lazyDialog(() => import("./CarDialogs").then((m) => m.SaleDialog));

export { DEALER_CARS_KEY } from "./queries";
export { VIN_MIN, wholeOrNull, type DealerCar } from "./model";

function carSubtitle(car: DealerCar): string {
  const parts: string[] = [];
  if (car.year) parts.push(toPersianDigits(car.year));
  if (car.color) parts.push(car.color);
  if (car.km !== null && car.km !== undefined) parts.push(`${formatMoney(BigInt(car.km))} کیلومتر`);
  return joinParts(parts);
}

type Open = { kind: "buy" } | { kind: "cost"; car: DealerCar } | { kind: "sell"; car: DealerCar } | null;

/** The dealer's own cars: purchase, preparation costs, sale, profit and days in stock. */
export function CarsPage() {
  const { can } = useSession();
  const cars = useQuery(dealerCarsQuery());
  const [open, setOpen] = useState<Open>(null);
  usePreloadWhenIdle(PurchaseDialog, CostDialog, SaleDialog);
  const close = () => setOpen(null);
  return (
    <div className="space-y-4">
      <PageHeader
        title="خودروهای نمایشگاه"
        description="خودروهای ملکی، هزینه آماده‌سازی، سود و روزهای خواب"
        actions={can("purchase.invoice.create") ? <PageAction onClick={() => setOpen({ kind: "buy" })}>+ خرید خودرو</PageAction> : null}
      />
      <Card>
        <ListView query={cars} items={cars.data} empty={{ title: "خودرویی نیست", action: can("purchase.invoice.create") ? { label: "خرید خودرو", onClick: () => setOpen({ kind: "buy" }) } : undefined }}>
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
                        <div className="text-xs text-gray-500 dark:text-gray-400">{carSubtitle(car)}</div>
                      </Td>
                      <Td>
                        <Money value={car.buyPrice} />
                        <div className="text-xs text-gray-500 dark:text-gray-400">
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
