"use client";

import { useState } from "react";
import Link from "next/link";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  LineGate,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  type BadgeTone,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { rentalEngine, type RentalStatus } from "@/framework/engines";
import { formatJalali, groupedNumber, joinParts, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { rentalActions, type FleetCar, type FleetRental, type ServiceState } from "./model";
import { fleetQuery, releaseGuaranteeCheque } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.EJARE_KHODRO_LINE);

const SERVICE_BADGE: Record<ServiceState, { label: string; tone: BadgeTone }> = {
  ok: { label: "سرویس به‌روز", tone: "green" },
  soon: { label: "سرویس نزدیک", tone: "amber" },
  due: { label: "سرویس سررسید", tone: "red" },
};

const RENTAL_TONE: Partial<Record<RentalStatus, BadgeTone>> = { reserved: "blue", active: "green", "no-show": "amber" };

const km = (n: number) => groupedNumber(n, 0);

// The dialogs open on a click: their code comes once the page is idle, or when first opened.
const NewCarDialog = lazyDialog(() => import("./FleetDialogs").then((m) => m.NewCarDialog));
const ServiceDialog = lazyDialog(() => import("./FleetDialogs").then((m) => m.ServiceDialog));
const HandOverDialog = lazyDialog(() => import("./RentalDialogs").then((m) => m.HandOverDialog));
const ReturnDialog = lazyDialog(() => import("./RentalDialogs").then((m) => m.ReturnDialog));
const FineDialog = lazyDialog(() => import("./FleetDialogs").then((m) => m.FineDialog));

function CarsCard({ cars, onService }: { cars: FleetCar[]; onService: ((car: FleetCar) => void) | null }) {
  return (
    <Card title="خودروها">
      {cars.length === 0 ? (
        <p className="py-6 text-center text-gray-600 dark:text-gray-400">خودرویی ثبت نشده</p>
      ) : (
        <Table>
          <TableHead columns={["خودرو", "کیلومتر", "کرایه روزانه", "سهمیه", "وضعیت", ...(onService ? [""] : [])]} />
          <tbody>
            {cars.map((car) => (
              <tr key={String(car.id)} data-testid={`car-${car.id}`}>
                <Td>
                  <div>{car.model}</div>
                  <div className="text-xs text-gray-600 dark:text-gray-400">
                    {joinParts([car.plate, car.year ? toPersianDigits(car.year) : "", car.color])}
                  </div>
                </Td>
                <Td>
                  <div>{km(car.odometer)}</div>
                  {car.nextServiceKm !== null && car.nextServiceKm !== undefined && (
                    <div className="text-xs text-gray-600 dark:text-gray-400">{`سرویس بعدی ${km(car.nextServiceKm)}`}</div>
                  )}
                </Td>
                <Td>
                  <Money value={car.dailyRate} />
                  <div className="text-xs text-gray-600 dark:text-gray-400">
                    {"ودیعه "}
                    <Money value={car.deposit} />
                  </div>
                </Td>
                <Td>
                  {car.kmPerDay > 0 ? (
                    <>
                      <div>{`${km(car.kmPerDay)} کیلومتر/روز`}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {"مازاد "}
                        <Money value={car.extraKmRate} />
                      </div>
                    </>
                  ) : (
                    "نامحدود"
                  )}
                </Td>
                <Td>
                  <span className="flex flex-wrap gap-1">
                    {car.busy ? <Badge tone="blue">در اجاره</Badge> : <Badge tone="neutral">در پارکینگ</Badge>}
                    {SERVICE_BADGE[car.service] && (
                      <Badge tone={SERVICE_BADGE[car.service].tone}>{SERVICE_BADGE[car.service].label}</Badge>
                    )}
                    {car.insuranceExpired && <Badge tone="red">بیمه منقضی</Badge>}
                  </span>
                </Td>
                {onService && (
                  <Td>
                    <Button size="sm" variant="outline" onClick={() => onService(car)}>
                      ثبت سرویس
                    </Button>
                  </Td>
                )}
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

type Open =
  | { kind: "pickup" | "return" | "fine"; rental: FleetRental }
  | { kind: "service"; car: FleetCar }
  | { kind: "car" }
  | null;

function RentalsCard({ rentals, actions, onOpen }: { rentals: FleetRental[]; actions: boolean; onOpen: (o: Open) => void }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();

  const release = (r: FleetRental) =>
    run(`release-${r.id}`, async () => {
      await releaseGuaranteeCheque(qc, r.tripId);
      toast("چک ضمانت مسترد شد", "success");
    });

  return (
    <Card title="اجاره‌ها">
      {rentals.length === 0 ? (
        <p className="py-6 text-center text-gray-600 dark:text-gray-400">اجاره‌ای نیست</p>
      ) : (
        <Table>
          <TableHead columns={["شماره", "خودرو / مشتری", "بازه", "کرایه", "کیلومتر", "چک ضمانت", "وضعیت", ...(actions ? [""] : [])]} />
          <tbody>
            {rentals.map((r) => {
              const status = r.status as RentalStatus;
              return (
                <tr key={String(r.id)} data-testid={`rental-${r.id}`}>
                  <Td>{toPersianDigits(r.number)}</Td>
                  <Td>
                    <div>{r.car}</div>
                    <div className="text-xs text-gray-600 dark:text-gray-400">{r.customerName}</div>
                  </Td>
                  <Td>
                    <div>{formatJalali(r.startsAt, "d MMMM HH:mm")}</div>
                    <div>{formatJalali(r.endsAt, "d MMMM HH:mm")}</div>
                  </Td>
                  <Td>
                    <Money value={r.amount} />
                    {serviceRialOrZero(r.deposit) > 0n && (
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {"ودیعه "}
                        <Money value={r.deposit} />
                      </div>
                    )}
                  </Td>
                  <Td>
                    <div>{r.kmOut === null || r.kmOut === undefined ? "—" : km(r.kmOut)}</div>
                    {r.kmIn !== null && r.kmIn !== undefined && (
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {km(r.kmIn)}
                        {r.extraKm > 0 && ` (+${km(r.extraKm)})`}
                      </div>
                    )}
                  </Td>
                  <Td>
                    {r.cheque ? (
                      <>
                        <div>
                          {r.cheque.bank} <Code>{r.cheque.no}</Code>
                        </div>
                        <div className="flex items-center gap-1 text-xs">
                          <Money value={r.cheque.amount} />
                          {r.cheque.status === "held" ? <Badge tone="amber">در دست</Badge> : <Badge tone="neutral">مسترد</Badge>}
                        </div>
                      </>
                    ) : (
                      "—"
                    )}
                  </Td>
                  <Td>
                    <Badge tone={RENTAL_TONE[status] ?? "neutral"}>{rentalEngine.RENTAL_LABEL[status] ?? r.status}</Badge>
                  </Td>
                  {actions && (
                    <Td>
                      <span className="flex gap-1">
                        {rentalActions(r).map((a) =>
                          a === "release" ? (
                            <Button
                              key={a}
                              size="sm"
                              variant="outline"
                              disabled={busy !== null}
                              loading={busy === `release-${r.id}`}
                              onClick={() => void release(r)}
                            >
                              استرداد چک
                            </Button>
                          ) : (
                            <Button key={a} size="sm" variant={a === "fine" ? "outline" : undefined} onClick={() => onOpen({ kind: a, rental: r })}>
                              {a === "pickup" ? "تحویل" : a === "return" ? "بازگشت" : "جریمه"}
                            </Button>
                          ),
                        )}
                      </span>
                    </Td>
                  )}
                </tr>
              );
            })}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

function Fleet() {
  const { can } = useSession();
  const board = useQuery(fleetQuery());
  const [open, setOpen] = useState<Open>(null);
  const cars = board.data?.cars ?? [];
  const carOf = (r: FleetRental) => cars.find((c) => String(c.id) === String(r.carId));
  const close = () => setOpen(null);
  usePreloadWhenIdle(NewCarDialog, ServiceDialog, HandOverDialog, ReturnDialog, FineDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="ناوگان و تحویل خودرو"
        description="کیلومتر، چک ضمانت، مازاد کیلومتر، جریمه و سرویس دوره‌ای — رزرو جدید در صفحه «اجاره و رزرو»"
        actions={
          <span className="flex gap-2">
            <Link href="/x/rentals" className="rounded-lg border border-gray-300 px-3 py-1.5 text-sm dark:border-gray-600">
              رزرو جدید
            </Link>
            {can("settings.manage") && (
              <PageAction onClick={() => setOpen({ kind: "car" })}>
                <Plus className="size-4" aria-hidden />
                خودرو
              </PageAction>
            )}
          </span>
        }
      />
      <ListView query={board} items={board.data ? [board.data] : undefined} empty={{ title: "" }}>
        {([data]) => (
          <div className="space-y-4">
            <CarsCard cars={data.cars} onService={can("treasury.receive") ? (car) => setOpen({ kind: "service", car }) : null} />
            <RentalsCard rentals={data.rentals} actions={can("sales.invoice.create")} onOpen={setOpen} />
          </div>
        )}
      </ListView>
      {open?.kind === "car" && <NewCarDialog onClose={close} />}
      {open?.kind === "service" && <ServiceDialog car={open.car} onClose={close} />}
      {open?.kind === "pickup" && <HandOverDialog rental={open.rental} car={carOf(open.rental)} onClose={close} />}
      {open?.kind === "return" && <ReturnDialog rental={open.rental} car={carOf(open.rental)} onClose={close} />}
      {open?.kind === "fine" && <FineDialog rental={open.rental} onClose={close} />}
    </div>
  );
}

/** The car-rental fleet: cars, hand-over, return, fines, cheque release and servicing. */
export function FleetPage() {
  return (
    <LineGate line={loadLine}>
      <Fleet />
    </LineGate>
  );
}
