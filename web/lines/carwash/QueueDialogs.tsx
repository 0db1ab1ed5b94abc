"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, useToast } from "@/frame/ui";
import { WRITE_KEYS, type WashQueue } from "./queries";
import { PersonPicker, type Person } from "@/shared/lookups";
import { toPersianDigits, toggleInList } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

export function NewTicketDialog({ open, onClose, services }: { open: boolean; onClose: () => void; services: WashQueue["services"] }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [plate, setPlate] = useState("");
  const [car, setCar] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  const [chosen, setChosen] = useState<EntityId[]>([]);
  const submit = async () => {
    const { number } = await apiRequest<{ number: string | number }>("/carwash/tickets", {
      method: "POST",
      body: { plate: plate.trim(), car: car.trim(), personId: person?.id ?? null, services: chosen },
    });
    toast(`نوبت ${toPersianDigits(number)} ثبت شد`, "success");
    setPlate("");
    setCar("");
    setPerson(null);
    setChosen([]);
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="ورود خودرو"
      submitLabel="ثبت در صف"
      submitDisabled={plate.trim().length < 2 || chosen.length === 0}
      missing={[plate.trim() === "" && "پلاک", chosen.length === 0 && "خدمات"]}
      submitDisabledReason={plate.trim().length === 1 ? { text: "«پلاک» دست‌کم دو نویسه است", field: "پلاک" } : undefined}
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3">
        <Field label="پلاک">
          <Input data-autofocus value={plate} onChange={(e) => setPlate(e.target.value)} />
        </Field>
        <Field label="خودرو">
          <Input value={car} onChange={(e) => setCar(e.target.value)} />
        </Field>
        <Field label="مشتری (برای پیامک)">
          <PersonPicker label="مشتری (برای پیامک)" placeholder="اختیاری…" value={person} onChange={setPerson} />
        </Field>
        <div className="flex flex-wrap gap-3" role="group" aria-label="خدمات">
          {services.map((s) => (
            <label key={String(s.id)} className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={chosen.some((c) => String(c) === String(s.id))}
                onChange={() => setChosen(toggleInList(chosen, s.id))}
              />
              {s.name}
            </label>
          ))}
        </div>
      </div>
    </FormDialog>
  );
}
