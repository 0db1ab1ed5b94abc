"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, localNoonTimestamp, useFormState, type FormField } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { personField, type Person } from "@/shared/lookups";
import { enrolKid, type KidBody } from "./queries";
import { KID_GENDERS, type KidGender } from "./model";

interface KidForm {
  parent: Person | null;
  name: string;
  birthDate: IsoDate | null;
  gender: string;
  interests: string;
}

const KID_FIELDS: FormField<KidForm>[] = [
  personField("parent", { label: "والد (مشتری)" }),
  { kind: "text", name: "name", label: "نام کودک" },
  { kind: "date", name: "birthDate", label: "تاریخ تولد" },
  { kind: "select", name: "gender", label: "جنسیت", options: KID_GENDERS },
  { kind: "text", name: "interests", label: "علاقه‌مندی‌ها" },
];

export function EnrolDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<KidForm>({ parent: null, name: "", birthDate: null, gender: "", interests: "" });
  const { parent, name, birthDate, interests } = form.values;
  const gender = form.values.gender as KidGender;
  const ready = parent !== null && name.trim().length >= 2 && birthDate !== null;

  const save = async () => {
    if (!ready) return false;
    const body: KidBody = {
      personId: parent.id,
      name: name.trim(),
      birthDate: localNoonTimestamp(birthDate),
      // The one optional member sent as an empty text when none is chosen.
      gender,
    };
    if (interests.trim() !== "") body.interests = interests.trim();
    await enrolKid(qc, body);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="عضویت کودک در باشگاه تولد"
      submitLabel="ثبت"
      form={form}
      fields={KID_FIELDS}
      submitDisabled={!ready}
      missing={[parent === null && "والد (مشتری)", name.trim() === "" && "نام کودک", birthDate === null && "تاریخ تولد"]}
      submitDisabledReason={name.trim().length === 1 ? { text: "«نام کودک» دست‌کم دو حرف است", field: "نام کودک" } : undefined}
      onSubmit={save}
      successMessage="کودک به باشگاه اضافه شد"
    />
  );
}
