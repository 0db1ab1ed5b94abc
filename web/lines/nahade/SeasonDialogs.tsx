"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, localNoonTimestamp, useFormState } from "@/frame/ui";
import { toUtcDateOnly, type IsoDate } from "@/framework/value";
import { type Person, personField } from "@/shared/lookups";
import { DECIMAL_RULE, decimalText, type FarmerFile } from "./model";
import { saveFarmerFile } from "./queries";

/** The calendar date of a stored instant on this device's clock, as the list draws it and the save writes it. */
export function localDay(instant: string | null): IsoDate | null {
  if (!instant || Number.isNaN(new Date(instant).getTime())) return null;
  return toUtcDateOnly(instant).toISOString().slice(0, 10);
}

export function FarmerDialog({ file, onClose }: { file: FarmerFile | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    person: null as Person | null,
    village: file?.village ?? "",
    crops: file?.crops ?? "",
    area: String(file?.areaHa ?? ""),
    harvest: localDay(file?.harvestAt ?? null),
  }));
  const { person, village, crops, area, harvest } = form.values;
  const personId = file ? file.personId : person?.id;
  const areaHa = decimalText(area);

  const save = async () => {
    await saveFarmerFile(qc, { personId, village, crops, areaHa, harvestAt: harvest ? localNoonTimestamp(harvest) : null });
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
      form={form}
      fields={[
        personField<typeof form.values>("person", { label: "کشاورز", role: "customer", hidden: file !== null }),
        { kind: "text", name: "village", label: "روستا/محل" },
        { kind: "text", name: "crops", label: "محصولات" },
        { kind: "number", name: "area", label: "سطح زیر کشت (هکتار)", rule: DECIMAL_RULE },
        { kind: "date", name: "harvest", label: "تاریخ برداشت" },
      ]}
    />
  );
}
