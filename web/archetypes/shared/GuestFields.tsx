"use client";

import { Field, Input } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";

/** Who a stay is booked for: a registered person, else a typed name and mobile. */
export interface StayGuest {
  person: Person | null;
  guestName: string;
  mobile: string;
}

export const NO_GUEST: StayGuest = { person: null, guestName: "", mobile: "" };

/** Whether the booking names someone: a person, or a name that is not blank. */
export const guestNamed = (g: StayGuest) => g.person !== null || g.guestName.trim() !== "";

/** The guest's members of a booking's body: the person's id (or null), and the typed name and mobile when set. */
export function guestMembers(g: StayGuest): { personId: Person["id"] | null; guestName?: string; mobile?: string } {
  const members: { personId: Person["id"] | null; guestName?: string; mobile?: string } = { personId: g.person?.id ?? null };
  if (!g.person && g.guestName.trim()) members.guestName = g.guestName.trim();
  if (!g.person && g.mobile.trim()) members.mobile = g.mobile.trim();
  return members;
}

/** The registered guest's search, and while nobody is chosen the guest's name and mobile. */
export function GuestFields({ value, onChange }: { value: StayGuest; onChange: (next: StayGuest) => void }) {
  return (
    <>
      <Field label="مهمان ثبت‌شده">
        <PersonPicker label="مهمان ثبت‌شده" value={value.person} onChange={(person) => onChange({ ...value, person })} />
      </Field>
      {!value.person && (
        <>
          <Field label="یا نام مهمان">
            <Input value={value.guestName} onChange={(e) => onChange({ ...value, guestName: e.target.value })} />
          </Field>
          <Field label="موبایل">
            <Input kind="phone" value={value.mobile} onChange={(e) => onChange({ ...value, mobile: e.target.value })} />
          </Field>
        </>
      )}
    </>
  );
}
