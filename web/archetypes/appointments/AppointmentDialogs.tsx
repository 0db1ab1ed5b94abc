"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Select,
  localTimeTimestamp,
  useToast,
} from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import type { BookableService } from "./model";
import { BOOKING_KEYS, apptSlotsQuery } from "./queries";

interface Slot {
  resourceId: EntityId;
  time: string;
}

export function BookingDialog({ onClose, services, day: startDay }: { onClose: () => void; services: BookableService[]; day: IsoDate }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [itemId, setItemId] = useState<string>(services[0] ? String(services[0].itemId) : "");
  const [day, setDay] = useState<IsoDate | null>(startDay);
  const [slot, setSlot] = useState<Slot | null>(null);
  const [person, setPerson] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [mobile, setMobile] = useState("");
  const slots = useQuery({ ...apptSlotsQuery(itemId, day), enabled: itemId !== "" && day !== null });
  const ready = slot !== null && (person !== null || name.trim().length >= 2);

  const submit = async () => {
    if (!ready || !slot || !day) return false;
    const start = localTimeTimestamp(day, slot.time);
    if (!start) return false;
    const answer = await apiRequest<{ number: string }>("/x/appointments", {
      method: "POST",
      body: {
        resourceId: slot.resourceId,
        itemId: services.find((s) => String(s.itemId) === itemId)?.itemId ?? itemId,
        start,
        personId: person?.id ?? null,
        ...(person ? {} : { customerName: name.trim(), mobile: mobile.trim() }),
      },
    });
    toast(`نوبت ${toPersianDigits(answer.number)} ثبت شد`, "success");
    await invalidateAfterWrite(qc, ...BOOKING_KEYS);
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="خدمت">
          <Select
            aria-label="خدمت نوبت"
            value={itemId}
            onChange={(e) => {
              setItemId(e.target.value);
              setSlot(null);
            }}
          >
            {services.map((s) => (
              <option key={String(s.itemId)} value={String(s.itemId)}>
                {`${s.name} (${toPersianDigits(s.durationMin)} دقیقه)`}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="روز">
          <DateInput
            aria-label="روز نوبت"
            value={day}
            onValueChange={(v) => {
              setDay(v);
              setSlot(null);
            }}
          />
        </Field>
      </div>
      <div className="mt-3 space-y-2" data-testid="free-slots">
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
                            onClick={() => setSlot({ resourceId: r.resourceId, time })}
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
      <div className="mt-3 grid gap-3 md:grid-cols-3">
        <Field label="مشتری ثبت‌شده">
          <PersonPicker label="مشتری نوبت" value={person} onChange={setPerson} />
        </Field>
        {!person && (
          <>
            <Field label="نام">
              <Input aria-label="نام مشتری" value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
            <Field label="موبایل">
              <Input aria-label="موبایل" kind="phone" value={mobile} onChange={(e) => setMobile(e.target.value)} />
            </Field>
          </>
        )}
      </div>
    </FormDialog>
  );
}
