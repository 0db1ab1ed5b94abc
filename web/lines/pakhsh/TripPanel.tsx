"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  ScopeAction,
  Card,
  Field,
  Input,
  Money,
  MoneyInput,
  RecordView,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  useToast,
  useBusyAction,
} from "@/frame/ui";
import { useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import { sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { TRIPS_KEY } from "@/archetypes/field";
import { formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { STOP_RESULTS, type TripSettlement, driverOf } from "./model";
import { pakhshKeys, tripSettlementQuery } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function TripCard({ tripId }: { tripId: string }) {
  const query = useQuery(tripSettlementQuery(tripId));
  return <RecordView query={query}>{(data) => <TripSettlementView tripId={tripId} data={data} />}</RecordView>;
}

export function TripSettlementView({ tripId, data }: { tripId: string; data: TripSettlement }) {
  const { can } = useSession();
  const { trip } = data;
  const title = `سرویس ${toPersianDigits(trip.number)} — ${driverOf(trip.driverName)}${trip.vehicle ? ` (${trip.vehicle})` : ""}`;
  const boxes: [string, string][] = [
    ["مانده فاکتورها", data.due],
    ["نقد وصولی", data.cash],
    ["چک", data.cheque],
    ["کارت و حواله", data.card],
  ];
  const done = data.settlement;

  return (
    <Card title={title}>
      <div className="space-y-4">
        <div className="grid gap-3 sm:grid-cols-4">
          {boxes.map(([label, value]) => (
            <div key={label} className="rounded-lg border border-gray-200 p-3 dark:border-gray-700">
              <div className={muted}>{label}</div>
              <div className="font-bold">
                <Money value={value} />
              </div>
            </div>
          ))}
        </div>
        <Table>
          <thead>
            <tr>
              <Th>فاکتور</Th>
              <Th>فروشگاه</Th>
              <Th>مانده</Th>
              <Th>وصول</Th>
              <Th>نتیجه</Th>
            </tr>
          </thead>
          <tbody>
            {data.stops.map((s) => (
              <tr key={s.id}>
                <Td>{toPersianDigits(s.invoiceNumber)}</Td>
                <Td>{s.customer}</Td>
                <Td>
                  <Money value={s.due} />
                </Td>
                <Td>
                  <Money value={s.collected} />
                </Td>
                <Td>
                  <StatusBadge map={STOP_RESULTS} value={s.status} />
                  {s.note && <span className={`ms-2 ${muted}`}>{s.note}</span>}
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
        {done ? (
          <p className="text-sm">
            {`تسویه شد: ${joinParts([
              `نقد تحویلی ${formatMoney(rialsOrZero(done.handedCash))}`,
              ...(rialsOrZero(done.shortage) !== 0n ? [`کسری ${formatMoney(rialsOrZero(done.shortage))}`] : []),
              ...(rialsOrZero(done.overage) !== 0n ? [`اضافه ${formatMoney(rialsOrZero(done.overage))}`] : []),
            ])}${done.note ? ` — ${done.note}` : ""}`}
          </p>
        ) : trip.status !== "out" ? (
          <p className="text-sm">فقط سرویس در مسیر قابل تسویه است.</p>
        ) : data.pending > 0 ? (
          <p className="text-sm text-amber-800 dark:text-amber-300">
            {`${toPersianDigits(data.pending)} توقف هنوز نتیجه ندارد؛ موزع باید نتیجه همه توقف‌ها را ثبت کند.`}
          </p>
        ) : can("treasury.receive") ? (
          <SettleForm tripId={tripId} data={data} />
        ) : null}
      </div>
    </Card>
  );
}

export function SettleForm({ tripId, data }: { tripId: string; data: TripSettlement }) {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const treasury = useTreasuryAccounts();
  const { boxes } = treasury;
  // The driver's own box is where the cash comes from: never offered as where it goes.
  const targets = boxes.filter((b) => b.isActive && b.id !== data.trip.cashBoxId);
  const [handed, setHanded] = useState<bigint | null>(null);
  const [chosenBox, setChosenBox] = useState("");
  const [note, setNote] = useState("");
  const { busy, run } = useBusyAction();
  const toBox = targets.some((b) => b.id === chosenBox) ? chosenBox : (targets[0]?.id ?? "");
  const diff = handed === null ? null : handed - rialsOrZero(data.cash);
  const short = diff !== null && diff < 0n;
  const ready = handed !== null && toBox !== "" && (!short || note.trim() !== "");

  const settle = async () => {
    if (!ready || busy !== null) return;
    await run("save", async () => {
      const answer = await submission.attempt<{ shortage?: string; overage?: string } | undefined>(
        {
          path: `/pakhsh/trips/${encodeURIComponent(tripId)}/settle`,
          body: { handedCash: handed.toString(), toCashBoxId: toBox, note: note.trim() },
        },
        sendKeyed,
      );
      const notice =
        rialsOrZero(answer?.shortage) !== 0n
          ? "تسویه با کسری ثبت شد"
          : rialsOrZero(answer?.overage) !== 0n
            ? "تسویه با اضافه ثبت شد"
            : "تسویه ثبت شد";
      toast(notice, "success");
      await invalidateAfterWrite(qc, pakhshKeys.settlement(tripId), pakhshKeys.trips, [TRIPS_KEY]);
    });
  };

  return (
    <div className="grid gap-3 md:grid-cols-3">
      <Field label="نقد تحویلی موزع">
        <MoneyInput value={handed} onValueChange={setHanded} />
      </Field>
      <Field label="به صندوق">
        <Select value={toBox} onChange={(e) => setChosenBox(e.target.value)}>
          {targets.map((b) => (
            <option key={b.id} value={b.id}>
              {b.name}
            </option>
          ))}
        </Select>
        <TreasuryFailure accounts={treasury} />
      </Field>
      <Field label={short ? "علت کسری (الزامی)" : "توضیح"}>
        <Input value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
      <div className="flex items-center gap-3 md:col-span-3">
        {diff !== null && diff < 0n && <span className="text-red-700 dark:text-red-400">{`کسری ${formatMoney(-diff)}`}</span>}
        {diff !== null && diff > 0n && <span className="text-green-700 dark:text-green-400">{`اضافه ${formatMoney(diff)}`}</span>}
        <ScopeAction disabled={!ready} loading={busy !== null} onClick={() => void settle()}>
          تسویه و بستن سرویس
        </ScopeAction>
      </div>
    </div>
  );
}
