"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Button, Check, Card, Field, Input, MoneyInput, NumberInput, Select, useBusyAction, useToast } from "@/frame/ui";
import { rentalEngine, type RateUnit } from "@/framework/engines";
import { type TypedNumber } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import { UNIT_KIND_LABEL, type UnitKind } from "./model";
import { addRentalUnit } from "./queries";

const NO_NUMBER: TypedNumber = { ok: true, value: null, text: "" };

export function UnitCard() {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [name, setName] = useState("");
  const [kind, setKind] = useState<UnitKind>("room");
  const [item, setItem] = useState<Item | null>(null);
  const [rateUnit, setRateUnit] = useState<RateUnit>("night");
  const [rate, setRate] = useState<bigint | null>(null);
  const [weekendRate, setWeekendRate] = useState<bigint | null>(null);
  const [penaltyRate, setPenaltyRate] = useState<bigint | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);
  const [capacity, setCapacity] = useState<{ text: string; reading: TypedNumber }>({ text: "", reading: NO_NUMBER });
  const [online, setOnline] = useState(true);
  const ready = name.trim() !== "" && !!item && rate !== null && rate > 0n && capacity.reading.ok;

  const save = () =>
    run("unit", async () => {
      if (!item || rate === null || !capacity.reading.ok) return;
      await addRentalUnit(qc, {
        name: name.trim(),
        kind,
        itemId: item.id,
        rateUnit,
        rate: rate.toString(),
        weekendRate: rateUnit === "night" && weekendRate !== null ? weekendRate.toString() : null,
        penaltyRate: (penaltyRate ?? 0n).toString(),
        deposit: (deposit ?? 0n).toString(),
        capacity: capacity.reading.value === null ? null : Number(capacity.reading.value),
        online,
      });
      toast("واحد ذخیره شد", "success");
      setName("");
      setKind("room");
      setItem(null);
      setRateUnit("night");
      setRate(null);
      setWeekendRate(null);
      setPenaltyRate(null);
      setDeposit(null);
      setCapacity({ text: "", reading: NO_NUMBER });
      setOnline(true);
    });

  return (
    <Card title="واحد جدید (اتاق، خودرو، تجهیزات، سالن)">
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نام">
          <Input aria-label="نام واحد" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="نوع">
          <Select aria-label="نوع واحد" value={kind} onChange={(e) => setKind(e.target.value as UnitKind)}>
            {(Object.keys(UNIT_KIND_LABEL) as UnitKind[]).map((k) => (
              <option key={k} value={k}>
                {UNIT_KIND_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="خدمت فاکتور">
          <ItemPicker label="خدمت واحد" value={item} onChange={setItem} />
        </Field>
        <Field label="واحد نرخ">
          <Select aria-label="واحد نرخ" value={rateUnit} onChange={(e) => setRateUnit(e.target.value as RateUnit)}>
            {rentalEngine.RATE_UNITS.map((u) => (
              <option key={u} value={u}>
                {rentalEngine.RATE_LABEL[u]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="نرخ">
          <MoneyInput aria-label="نرخ" value={rate} onValueChange={setRate} />
        </Field>
        {rateUnit === "night" && (
          <Field label="نرخ آخر هفته">
            <MoneyInput aria-label="نرخ آخر هفته" value={weekendRate} onValueChange={setWeekendRate} />
          </Field>
        )}
        <Field label="جریمه هر واحد تأخیر">
          <MoneyInput aria-label="نرخ جریمه" value={penaltyRate} onValueChange={setPenaltyRate} />
        </Field>
        <Field label="ودیعه">
          <MoneyInput aria-label="ودیعه" value={deposit} onValueChange={setDeposit} />
        </Field>
        <Field label="ظرفیت (نفر)">
          <NumberInput aria-label="ظرفیت" text={capacity.text} onTextChange={(text, reading) => setCapacity({ text, reading })} />
        </Field>
      </div>
      <Check className="mt-3 flex items-center gap-2 text-sm" label="قابل رزرو آنلاین" checked={online} onCheckedChange={setOnline} />
      <Button className="mt-3" disabled={!ready} loading={busy === "unit"} onClick={() => void save()}>
        ذخیره واحد
      </Button>
    </Card>
  );
}
