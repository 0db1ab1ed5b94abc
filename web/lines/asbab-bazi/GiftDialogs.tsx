"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { DateInput, Field, FormDialog, Input, Select, localNoonTimestamp } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { TOY_KIDS_KEY } from "./queries";
import { KID_GENDERS, type KidGender } from "./model";

export function EnrolDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [parent, setParent] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [birthDate, setBirthDate] = useState<IsoDate | null>(null);
  const [gender, setGender] = useState<KidGender>("");
  const [interests, setInterests] = useState("");
  const ready = parent !== null && name.trim().length >= 2 && birthDate !== null;

  const save = async () => {
    if (!ready) return false;
    const body: Record<string, unknown> = {
      personId: parent.id,
      name: name.trim(),
      birthDate: localNoonTimestamp(birthDate),
      // The one optional member sent as an empty text when none is chosen.
      gender,
    };
    if (interests.trim() !== "") body.interests = interests.trim();
    await apiRequest("/asbab-bazi/kids", { method: "POST", body });
    await invalidateAfterWrite(qc, TOY_KIDS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="عضویت کودک در باشگاه تولد"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[parent === null && "والد (مشتری)", name.trim() === "" && "نام کودک", birthDate === null && "تاریخ تولد"]}
      submitDisabledReason={name.trim().length === 1 ? { text: "«نام کودک» دست‌کم دو حرف است", field: "نام کودک" } : undefined}
      onSubmit={save}
      successMessage="کودک به باشگاه اضافه شد"
    >
      <div className="grid gap-3">
        <Field label="والد (مشتری)">
          <PersonPicker label="والد (مشتری)" value={parent} onChange={setParent} />
        </Field>
        <Field label="نام کودک">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="تاریخ تولد">
          <DateInput value={birthDate} onValueChange={setBirthDate} />
        </Field>
        <Field label="جنسیت">
          <Select value={gender} onChange={(e) => setGender(e.target.value as KidGender)}>
            {KID_GENDERS.map((g) => (
              <option key={g.value} value={g.value}>
                {g.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="علاقه‌مندی‌ها">
          <Input value={interests} onChange={(e) => setInterests(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
