"use client";

import { useState } from "react";
import { Thermometer } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  ScopeAction,
  Card,
  Field,
  Input,
  LineGate,
  ListView,
  NumberInput,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatJalali, readTypedNumber, toPersianDigits, type NumberFieldRule } from "@/framework/value";
import { COLD_STATUSES, temperatureText } from "./model";
import { coldWritten, ghassabiColdQuery, recordColdReading } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.GHASSABI_LINE);

/** A temperature as typed: a leading minus of any dash, "/" or "٫" as the point, and no grouping (a "," is refused). */
export const TEMPERATURE_RULE: NumberFieldRule = { decimals: 3, allowNegative: true, unicodeMinus: true, slashDecimal: true, grouping: false };

const when = (at: string) => formatJalali(new Date(at), "MM/dd HH:mm");

export function ColdPage() {
  return (
    <LineGate line={loadLine}>
      <Cold />
    </LineGate>
  );
}

function Cold() {
  const board = useQuery(ghassabiColdQuery());
  const data = board.data;
  return (
    <div className="space-y-4">
      <PageHeader title="دمای نگهداری" description="ثبت دمای یخچال و فریزر چند بار در روز؛ دمای خارج از بازه مجاز هشدار می‌دهد" />
      <ListView query={board} items={data ? [data] : undefined} empty={{ title: "دمایی ثبت نشده" }}>
        {([b]) => (
          <div className="space-y-4">
            <div className="grid gap-4 md:grid-cols-3">
              {b.units.map((u) => (
                <Card key={u.name}>
                  <div className="flex items-center justify-between gap-2">
                    <span className="font-bold">{u.name}</span>
                    {u.last && <StatusBadge map={COLD_STATUSES} value={u.last.status} />}
                  </div>
                  <div dir="ltr" className="my-2 text-end text-3xl font-bold">
                    {u.last ? temperatureText(u.last.temp) : "—"}
                  </div>
                  <div className="text-xs text-gray-600 dark:text-gray-400">
                    {u.range.label}
                    {u.last && `، ${when(u.last.at)}`}
                    {u.alerts7d > 0 && `، ${toPersianDigits(u.alerts7d)} هشدار در ۷ روز`}
                  </div>
                </Card>
              ))}
            </div>
            <ReadingForm units={b.units.map((u) => u.name)} />
            <Card title="ثبت‌های ۷ روز اخیر">
              {b.readings.length === 0 ? (
                <p className="py-6 text-center text-sm text-gray-500 dark:text-gray-400">دمایی ثبت نشده</p>
              ) : (
                <Table>
                  <TableHead columns={["زمان", "یخچال", "دما", "وضعیت", "توضیح"]} />
                  <tbody>
                    {b.readings.map((r) => (
                      <tr key={r.id}>
                        <Td>{when(r.at)}</Td>
                        <Td>{r.unit}</Td>
                        <Td>
                          <span dir="ltr">{temperatureText(r.temp)}</span>
                        </Td>
                        <Td>
                          <StatusBadge map={COLD_STATUSES} value={r.status} />
                        </Td>
                        <Td>{r.note}</Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              )}
            </Card>
          </div>
        )}
      </ListView>
    </div>
  );
}

function ReadingForm({ units }: { units: readonly string[] }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [unit, setUnit] = useState("");
  const [temp, setTemp] = useState("");
  const [note, setNote] = useState("");
  const read = readTypedNumber(temp, TEMPERATURE_RULE);
  const ready = read.ok && read.value !== null;

  const save = () =>
    run("reading", async () => {
      if (!read.ok || read.value === null) return;
      const body: { unit: string; temp: number; note?: string } = { unit: unit || units[0] || "", temp: Number(read.text) };
      if (note.trim() !== "") body.note = note;
      const answer = await recordColdReading(body);
      const status = answer?.status;
      if (status === "high" || status === "low") toast(`دما ثبت شد — ${COLD_STATUSES[status].label}`, "error");
      else toast("دما ثبت شد", "success");
      setTemp("");
      setNote("");
      await coldWritten(qc);
    });

  return (
    <Card title="ثبت دما">
      <div className="flex flex-wrap items-end gap-3">
        <Field label="یخچال / فریزر">
          <Select value={unit || units[0] || ""} onChange={(e) => setUnit(e.target.value)}>
            {units.map((u) => (
              <option key={u} value={u}>
                {u}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="دما (درجه)">
          <NumberInput rule={TEMPERATURE_RULE} text={temp} onTextChange={(t) => setTemp(t)} />
        </Field>
        <Field label="توضیح" className="min-w-48 flex-1">
          <Input value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>
        <ScopeAction disabled={!ready} loading={busy !== null} onClick={() => void save()}>
          <Thermometer className="size-4" aria-hidden /> ثبت
        </ScopeAction>
      </div>
    </Card>
  );
}
