"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { DateInput, Field, FormDialog, Input, NumberInput, localNoonTimestamp } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { DECIMAL_RULE, FARMERS_KEY, decimalText, type FarmerFile } from "./model";

/** The calendar date of a stored instant, read in UTC. */
export function utcDay(instant: string | null): IsoDate | null {
  if (!instant) return null;
  const d = new Date(instant);
  return Number.isNaN(d.getTime()) ? null : (d.toISOString().slice(0, 10) as IsoDate);
}

export function FarmerDialog({ file, onClose }: { file: FarmerFile | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [village, setVillage] = useState(file?.village ?? "");
  const [crops, setCrops] = useState(file?.crops ?? "");
  const [area, setArea] = useState(file?.areaHa ?? "");
  const [harvest, setHarvest] = useState<IsoDate | null>(utcDay(file?.harvestAt ?? null));
  const personId = file ? file.personId : person?.id;
  const areaHa = decimalText(area);

  const save = async () => {
    await apiRequest("/nahade/farmers", {
      method: "PUT",
      body: { personId, village, crops, areaHa, harvestAt: harvest ? localNoonTimestamp(harvest) : null },
    });
    await invalidateAfterWrite(qc, FARMERS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={file ? `پرونده ${file.name}` : "پرونده کشاورز"}
      submitDisabled={!personId || areaHa === null}
      missing={[!personId && "کشاورز", area.trim() === "" && "سطح زیر کشت (هکتار)"]}
      submitDisabledReason={area.trim() !== "" && areaHa === null ? { text: "«سطح زیر کشت» را اصلاح کنید", field: "سطح زیر کشت (هکتار)" } : undefined}
      successMessage="پرونده کشاورز ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3">
        {!file && (
          <Field label="کشاورز">
            <PersonPicker label="کشاورز" role="customer" value={person} onChange={setPerson} />
          </Field>
        )}
        <Field label="روستا/محل">
          <Input value={village} onChange={(e) => setVillage(e.target.value)} />
        </Field>
        <Field label="محصولات">
          <Input value={crops} onChange={(e) => setCrops(e.target.value)} />
        </Field>
        <Field label="سطح زیر کشت (هکتار)">
          <NumberInput rule={DECIMAL_RULE} text={area} onTextChange={(t) => setArea(t)} />
        </Field>
        <Field label="تاریخ برداشت">
          <DateInput value={harvest} onValueChange={setHarvest} />
        </Field>
      </div>
    </FormDialog>
  );
}
