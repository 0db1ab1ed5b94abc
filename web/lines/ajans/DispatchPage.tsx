"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  Field,
  Input,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import {
  TRIP_MODE_LABEL,
  TRIP_STATUS,
  TRIP_WRITE_KEYS,
  type TaxiDriver,
  type TaxiTrip,
  type TripMode,
} from "./model";
import { ajansBoardQuery, ajansDriversQuery, ajansTariffQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.AJANS_LINE);

function RequestCard({ drivers }: { drivers: TaxiDriver[] }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [passenger, setPassenger] = useState("");
  const [phone, setPhone] = useState("");
  const [origin, setOrigin] = useState("");
  const [destination, setDestination] = useState("");
  const [switched, setSwitched] = useState(false);
  const [freeId, setFreeId] = useState<string | null>(null);
  const [person, setPerson] = useState<Person | null>(null);
  const [mode, setMode] = useState<TripMode>("cash");
  const [customer, setCustomer] = useState<Person | null>(null);
  const free = drivers.filter((d) => !d.busy);
  const fromFree = free.length > 0 && !switched;
  const freeDriver = fromFree ? (free.find((d) => String(d.id) === freeId) ?? free[0]) : null;
  const driverId = fromFree ? (freeDriver?.id ?? null) : (person?.id ?? null);
  const ready =
    passenger.trim().length >= 2 &&
    origin.trim().length >= 2 &&
    destination.trim().length >= 2 &&
    driverId !== null &&
    (mode === "cash" || !!customer);

  const toggle = () => {
    setSwitched(!switched);
    setPerson(null);
  };

  const dispatch = () =>
    run("dispatch", async () => {
      if (!ready) return;
      const body: Record<string, unknown> = {
        passengerName: passenger.trim(),
        origin: origin.trim(),
        destination: destination.trim(),
        driverId,
        mode,
        customerId: mode === "account" ? (customer?.id ?? null) : null,
      };
      if (phone.trim()) body.phone = phone.trim();
      const answer = await apiRequest<{ number: string }>("/ajans/trips", { method: "POST", body });
      toast(`سفر ${toPersianDigits(answer?.number ?? "")} اعزام شد`, "success");
      setPassenger("");
      setPhone("");
      setOrigin("");
      setDestination("");
      setSwitched(false);
      setFreeId(null);
      setPerson(null);
      await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
    });

  return (
    <Card title="درخواست جدید">
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="مسافر">
          <Input aria-label="مسافر" value={passenger} onChange={(e) => setPassenger(e.target.value)} />
        </Field>
        <Field label="تلفن">
          <Input aria-label="تلفن" kind="phone" value={phone} onChange={(e) => setPhone(e.target.value)} />
        </Field>
        <Field label="مبدأ">
          <Input aria-label="مبدأ" value={origin} onChange={(e) => setOrigin(e.target.value)} />
        </Field>
        <Field label="مقصد">
          <Input aria-label="مقصد" value={destination} onChange={(e) => setDestination(e.target.value)} />
        </Field>
        {fromFree ? (
          <Field label="راننده آزاد">
            <Select aria-label="راننده آزاد" value={String(freeDriver?.id ?? "")} onChange={(e) => setFreeId(e.target.value)}>
              {free.map((d) => (
                <option key={String(d.id)} value={String(d.id)}>
                  {d.name}
                </option>
              ))}
            </Select>
          </Field>
        ) : (
          <Field label="راننده (از اشخاص)">
            <PersonPicker label="راننده (از اشخاص)" value={person} onChange={setPerson} />
          </Field>
        )}
        <Field label="پرداخت">
          <Select aria-label="پرداخت" value={mode} onChange={(e) => setMode(e.target.value as TripMode)}>
            {(Object.keys(TRIP_MODE_LABEL) as TripMode[]).map((m) => (
              <option key={m} value={m}>
                {TRIP_MODE_LABEL[m]}
              </option>
            ))}
          </Select>
        </Field>
        {mode === "account" && (
          <Field label="مشتری سازمانی">
            <PersonPicker label="مشتری سازمانی" value={customer} onChange={setCustomer} />
          </Field>
        )}
      </div>
      <div className="mt-3 flex flex-wrap gap-2">
        <Button disabled={!ready} loading={busy === "dispatch"} onClick={() => void dispatch()}>
          اعزام
        </Button>
        {free.length > 0 && (
          <Button variant="outline" size="sm" onClick={toggle}>
            {switched ? "انتخاب از رانندگان آزاد" : "راننده دیگر از اشخاص"}
          </Button>
        )}
      </div>
    </Card>
  );
}

// The dialogs come once the page is idle, or when first opened.
const FinishDialog = lazyDialog(() => import("./DispatchDialogs").then((m) => m.FinishDialog));
const CancelDialog = lazyDialog(() => import("./DispatchDialogs").then((m) => m.CancelDialog));
const TariffDialog = lazyDialog(() => import("./DispatchDialogs").then((m) => m.TariffDialog));

type Open = { kind: "finish" | "cancel"; trip: TaxiTrip } | { kind: "tariff" } | null;

function Dispatch() {
  const { can } = useSession();
  const board = useQuery(ajansBoardQuery());
  const drivers = useQuery(ajansDriversQuery());
  const tariff = useQuery(ajansTariffQuery());
  const [open, setOpen] = useState<Open>(null);
  const close = () => setOpen(null);
  usePreloadWhenIdle(FinishDialog, CancelDialog, TariffDialog);
  const canFinish = can("sales.invoice.create");
  const canCancel = can("sales.void");

  return (
    <div className="space-y-4">
      <PageHeader
        title="اعزام سفر"
        description={board.data ? `امروز ${toPersianDigits(board.data.today?.trips ?? 0)} سفر` : undefined}
        actions={
          can("settings.manage") && (
            <Button variant="outline" disabled={!tariff.data} onClick={() => setOpen({ kind: "tariff" })}>
              تعرفه و کمیسیون
            </Button>
          )
        }
      />
      {canFinish && (
        <ListView query={drivers} items={drivers.data ? [drivers.data] : undefined} empty={{ title: "" }}>
          {([list]) => <RequestCard drivers={list} />}
        </ListView>
      )}
      <Card title="سفرها">
        <ListView query={board} items={board.data?.trips} empty={{ title: "سفری ثبت نشده", description: "سفر را در «درخواست جدید» ثبت و اعزام کنید." }}>
          {(trips) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>مسافر</Th>
                  <Th>مسیر</Th>
                  <Th>راننده</Th>
                  <Th>کرایه</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {trips.map((t) => (
                  <tr key={String(t.id)} data-testid={`trip-${t.id}`}>
                    <Td>
                      <div>{toPersianDigits(t.number)}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">{formatJalali(t.requestedAt, "HH:mm")}</div>
                    </Td>
                    <Td>
                      <div>{t.passengerName}</div>
                      {t.customer && <div className="text-xs text-gray-600 dark:text-gray-400">{t.customer}</div>}
                    </Td>
                    <Td>
                      <div>{t.origin}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">{`← ${t.destination}`}</div>
                    </Td>
                    <Td>{t.driver}</Td>
                    <Td>
                      {t.status === "done" && <Money value={t.fare} />}
                      <div className="text-xs text-gray-600 dark:text-gray-400">{TRIP_MODE_LABEL[t.mode] ?? t.mode}</div>
                    </Td>
                    <Td>
                      <Badge tone={TRIP_STATUS[t.status]?.tone ?? "neutral"}>{TRIP_STATUS[t.status]?.label ?? t.status}</Badge>
                    </Td>
                    <Td>
                      <span className="flex gap-1">
                        {canFinish && t.status === "assigned" && (
                          <Button size="sm" disabled={!tariff.data} onClick={() => setOpen({ kind: "finish", trip: t })}>
                            پایان
                          </Button>
                        )}
                        {canCancel && t.status !== "cancelled" && (
                          <Button size="sm" variant="outline" onClick={() => setOpen({ kind: "cancel", trip: t })}>
                            لغو
                          </Button>
                        )}
                      </span>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {open?.kind === "finish" && tariff.data && <FinishDialog trip={open.trip} tariff={tariff.data} onClose={close} />}
      {open?.kind === "cancel" && <CancelDialog trip={open.trip} onClose={close} />}
      {open?.kind === "tariff" && tariff.data && <TariffDialog tariff={tariff.data} onClose={close} />}
    </div>
  );
}

/** The taxi office's dispatch: requests, today's trips, finishing and cancelling, and the tariff. */
export function DispatchPage() {
  return (
    <LineGate line={loadLine}>
      <Dispatch />
    </LineGate>
  );
}
