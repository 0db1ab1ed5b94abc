"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Check, DateInput, Field, Input, MoneyInput, NumberInput, QueryError, Select, useAnswerFor } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { DepositForm } from "@/archetypes/shared/lineKit";
import { lastMeasures, MEASURES, mezonFabricsQuery, tailoringOrderSettlement } from "./queries";

/** Measurements and lengths: decimals, Persian digits, "٫" and "/" read; letters refused. */
const CM_RULE = { decimals: 2, slashDecimal: true } as const;

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const fabrics = useQuery(mezonFabricsQuery());
  const [person, setPerson] = useState<Person | null>(null);
  const [garment, setGarment] = useState("");
  const [dueOn, setDueOn] = useState("");
  const [measures, setMeasures] = useState<Record<string, string>>({});
  const [own, setOwn] = useState(false);
  const [fabricId, setFabricId] = useState("");
  const [meters, setMeters] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);
  const last = useAnswerFor<string | null, Awaited<ReturnType<typeof lastMeasures>>>(person?.id ?? null);

  const choose = (next: Person | null) => {
    setPerson(next);
    if (!next) return last.drop();
    // The customer's last measurements fill what they hold, only while that customer is still the one chosen;
    // a failure changes nothing.
    last
      .ask(next.id, () => lastMeasures(next.id))
      .then((answer) => {
        if (answer === null) return;
        const held = answer?.measures ?? {};
        setMeasures((now) => {
          const filled = { ...now };
          for (const m of MEASURES) {
            const value = held[m.key];
            if (typeof value === "number" || (typeof value === "string" && value.trim() !== "")) filled[m.key] = String(value);
          }
          return filled;
        });
      })
      .catch(() => undefined);
  };

  const reads = MEASURES.map((m) => ({ key: m.key, read: readTypedNumber(measures[m.key] ?? "", CM_RULE) }));
  const withFabric = !own && fabricId !== "";
  const metersRead = readTypedNumber(withFabric ? meters : "", CM_RULE);
  const typedOk = reads.every((r) => r.read.ok) && metersRead.ok;
  const ready = person !== null && garment.trim().length >= 2 && price !== null && price > 0n && typedOk;

  const sentMeasures: Record<string, number> = {};
  for (const r of reads) if (r.read.ok && r.read.value !== null) sentMeasures[r.key] = Number(r.read.text);
  const body = {
    personId: person?.id ?? "",
    garment: garment.trim(),
    measures: sentMeasures,
    fabricItemId: withFabric ? fabricId : null,
    fabricMeters: withFabric && metersRead.ok && metersRead.value !== null ? Number(metersRead.text) : null,
    ownFabric: own,
    price: (price ?? 0n).toString(),
    dueOn: dueOn || null,
  };
  const created = (answer: unknown) => `سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  return (
    <DepositForm
      title="سفارش دوخت"
      settleTitle="بیعانه سفارش دوخت"
      deposit={deposit}
      ready={ready}
      missing={[person === null && "مشتری", garment.trim() === "" && "نوع لباس", price === null && "مبلغ دوخت"]}
      submitDisabledReason={
        garment.trim().length === 1
          ? { text: "«نوع لباس» دست‌کم دو حرف است", field: "نوع لباس" }
          : price !== null && price <= 0n
            ? { text: "«مبلغ دوخت» باید بیشتر از صفر باشد", field: "مبلغ دوخت" }
            : undefined
      }
      wide
      onClose={onClose}
      write={tailoringOrderSettlement(body)}
      emptyDeposit
      success={created}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={choose} />
        </Field>
        <Field label="نوع لباس">
          <Input aria-label="نوع لباس" value={garment} onChange={(e) => setGarment(e.target.value)} />
        </Field>
        <Field label="موعد تحویل">
          <DateInput aria-label="موعد تحویل" value={dueOn || null} onValueChange={(day) => setDueOn(day ?? "")} />
        </Field>
      </div>
      <div className="mt-3 grid gap-3 md:grid-cols-4">
        {MEASURES.map((m) => (
          <Field key={m.key} label={`${m.label} (سانتی‌متر)`}>
            <NumberInput
              aria-label={`${m.label} (سانتی‌متر)`}
              rule={CM_RULE}
              text={measures[m.key] ?? ""}
              onTextChange={(text) => setMeasures((now) => ({ ...now, [m.key]: text }))}
            />
          </Field>
        ))}
      </div>
      <div className="mt-3 grid gap-3 md:grid-cols-2">
        <Check label="پارچه از مشتری" checked={own} onCheckedChange={setOwn} />
        {!own && (
          <Field label="پارچه فروشگاه">
            <Select aria-label="پارچه فروشگاه" value={fabricId} onChange={(e) => setFabricId(e.target.value)}>
              <option value="">بدون پارچه</option>
              {(fabrics.data ?? []).map((item) => (
                <option key={item.id} value={item.id}>
                  {item.name}
                </option>
              ))}
            </Select>
          </Field>
        )}
        {!own && <QueryError query={fabrics} />}
        {withFabric && (
          <Field label="متراژ">
            <NumberInput aria-label="متراژ" rule={CM_RULE} text={meters} onTextChange={setMeters} />
          </Field>
        )}
        <Field label="مبلغ دوخت">
          <MoneyInput aria-label="مبلغ دوخت" value={price} onValueChange={setPrice} />
        </Field>
        <Field label="بیعانه">
          <MoneyInput aria-label="بیعانه" value={deposit} onValueChange={setDeposit} />
        </Field>
      </div>
    </DepositForm>
  );
}
