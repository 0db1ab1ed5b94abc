"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Button,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Select,
  useFormState,
  useRegional,
  useToast,
  type FormField,
  type FormState,
} from "@/frame/ui";
import { toPersianDigits, zonedInstant, type IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import type { BookableService } from "./model";
import { apptSlotsQuery, bookAppointment } from "./queries";

interface Slot {
  resourceId: EntityId;
  time: string;
}

interface BookingForm {
  itemId: string;
  day: IsoDate | null;
  slot: Slot | null;
  person: Person | null;
  name: string;
  mobile: string;
}

/** The free times of the service on the day, by resource; choosing one holds it for the booking. */
function SlotsField({ form }: { form: FormState<BookingForm> }) {
  const { itemId, day, slot } = form.values;
  const slots = useQuery({ ...apptSlotsQuery(itemId, day), enabled: itemId !== "" && day !== null });
  return (
    <div className="space-y-2" data-testid="free-slots">
      {day !== null && (
        <ListView query={slots} items={slots.data} empty={{ title: "زمان آزادی نیست" }}>
          {(rows) =>
            rows.map((r) => (
              <div key={String(r.resourceId)}>
                <div className="text-sm font-medium">{r.name}</div>
                {r.slots.length === 0 ? (
                  <p className="text-sm text-gray-600 dark:text-gray-400">زمان آزادی نیست</p>
                ) : (
                  <div className="mt-1 flex flex-wrap gap-1">
                    {r.slots.map((time) => {
                      const chosen = slot !== null && String(slot.resourceId) === String(r.resourceId) && slot.time === time;
                      return (
                        <Button
                          key={time}
                          size="sm"
                          variant={chosen ? "primary" : "outline"}
                          aria-pressed={chosen}
                          onClick={() => form.set("slot", { resourceId: r.resourceId, time })}
                        >
                          {toPersianDigits(time)}
                        </Button>
                      );
                    })}
                  </div>
                )}
              </div>
            ))
          }
        </ListView>
      )}
    </div>
  );
}

/** The booking's fields: the service and day (a change of either lets the chosen time go), the free times, the customer. */
function bookingFields(services: BookableService[]): FormField<BookingForm>[] {
  return [
    {
      kind: "custom",
      key: "when",
      render: ({ values, patch }) => (
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="خدمت">
            <Select aria-label="خدمت نوبت" value={values.itemId} onChange={(e) => patch({ itemId: e.target.value, slot: null })}>
              {services.map((s) => (
                <option key={String(s.itemId)} value={String(s.itemId)}>
                  {`${s.name} (${toPersianDigits(s.durationMin)} دقیقه)`}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="روز">
            <DateInput aria-label="روز نوبت" value={values.day} onValueChange={(v) => patch({ day: v, slot: null })} />
          </Field>
        </div>
      ),
    },
    { kind: "custom", key: "slot", render: (form) => <SlotsField form={form} /> },
    {
      kind: "custom",
      key: "customer",
      render: ({ values, set }) => (
        <div className="grid gap-3 md:grid-cols-3">
          <Field label="مشتری ثبت‌شده">
            <PersonPicker label="مشتری نوبت" value={values.person} onChange={(p) => set("person", p)} />
          </Field>
          {!values.person && (
            <>
              <Field label="نام">
                <Input aria-label="نام مشتری" value={values.name} onChange={(e) => set("name", e.target.value)} />
              </Field>
              <Field label="موبایل">
                <Input aria-label="موبایل" kind="phone" value={values.mobile} onChange={(e) => set("mobile", e.target.value)} />
              </Field>
            </>
          )}
        </div>
      ),
    },
  ];
}

export function BookingDialog({ onClose, services, day: startDay }: { onClose: () => void; services: BookableService[]; day: IsoDate }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { timeZone } = useRegional();
  const form = useFormState<BookingForm>({
    itemId: services[0] ? String(services[0].itemId) : "",
    day: startDay,
    slot: null,
    person: null,
    name: "",
    mobile: "",
  });
  const { itemId, day, slot, person, name, mobile } = form.values;
  const ready = slot !== null && (person !== null || name.trim().length >= 2);

  const submit = async () => {
    if (!ready || !slot || !day) return false;
    // The slot is the business's time, whatever zone this device runs on.
    const start = zonedInstant(day, slot.time, timeZone);
    if (!start) return false;
    const answer = await bookAppointment(qc, {
      resourceId: slot.resourceId,
      itemId: services.find((s) => String(s.itemId) === itemId)?.itemId ?? itemId,
      start,
      personId: person?.id ?? null,
      ...(person ? {} : { customerName: name.trim(), mobile: mobile.trim() }),
    });
    toast(`نوبت ${toPersianDigits(answer.number)} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="نوبت جدید"
      wide
      submitLabel="ثبت نوبت"
      submitDisabled={!ready}
      missing={[slot === null && "ساعت", person === null && name.trim() === "" && { label: "مشتری", field: "مشتری نوبت" }]}
      submitDisabledReason={person === null && name.trim().length === 1 ? { text: "«نام» دست‌کم دو حرف است", field: "نام مشتری" } : undefined}
      successMessage={null}
      onSubmit={submit}
      form={form}
      fields={bookingFields(services)}
    />
  );
}
