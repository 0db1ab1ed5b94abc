"use client";

import { DateInput, Field, Input, isoDaysFromToday, Select } from "@/frame/ui";
import { VISIT_SLOTS, type ScheduleChoice, type VisitSlot } from "./model";

export const tomorrow = () => isoDaysFromToday(1);

/** A visit's day, time slot and technician, as the booking and moving dialogs ask them. */
export function ScheduleEditor({ label, value, onChange }: { label: string; value: ScheduleChoice; onChange: (s: ScheduleChoice) => void }) {
  return (
    <div className="grid gap-3 sm:grid-cols-3">
      <Field label={`روز ${label}`}>
        <DateInput value={value.scheduledOn} onValueChange={(d) => onChange({ ...value, scheduledOn: d })} />
      </Field>
      <Field label="بازه">
        <Select aria-label={`بازه ${label}`} value={value.slot} onChange={(e) => onChange({ ...value, slot: e.target.value as VisitSlot })}>
          {Object.entries(VISIT_SLOTS).map(([s, text]) => (
            <option key={s} value={s}>
              {text}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="تکنسین / راننده">
        <Input aria-label={`تکنسین / راننده ${label}`} value={value.technician} onChange={(e) => onChange({ ...value, technician: e.target.value })} />
      </Field>
    </div>
  );
}
