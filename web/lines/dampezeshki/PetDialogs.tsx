"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  CodeInput,
  DateInput,
  ErrorState,
  Field,
  FormDialog,
  Input,
  NumberInput,
  Select,
  localNoonTimestamp,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatJalali, readServiceRial, type IsoDate } from "@/framework/value";
import { PET_SEXES, PET_SPECIES, WRITE_KEYS, optional, readWeight, type Pet } from "./model";

export function NewPetDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [owner, setOwner] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [species, setSpecies] = useState("cat");
  const [breed, setBreed] = useState("");
  const [sex, setSex] = useState("");
  const [birth, setBirth] = useState<IsoDate | null>(null);
  const [microchip, setMicrochip] = useState("");
  const ready = owner !== null && name.trim() !== "";

  const save = async () => {
    if (!ready) return false;
    await apiRequest("/dampezeshki/pets", {
      method: "POST",
      body: {
        ownerId: owner.id,
        name,
        species,
        ...optional("breed", breed),
        sex,
        birthDate: birth ? localNoonTimestamp(birth) : null,
        ...(microchip.trim() ? { microchip } : {}),
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="پرونده حیوان"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[owner === null && "صاحب حیوان", name.trim() === "" && "نام"]}
      successMessage="پرونده ثبت شد"
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="صاحب حیوان">
          <PersonPicker label="صاحب حیوان" value={owner} onChange={setOwner} />
        </Field>
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="گونه">
          <Select value={species} onChange={(e) => setSpecies(e.target.value)}>
            {PET_SPECIES.map((s) => (
              <option key={s.value} value={s.value}>
                {s.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="نژاد">
          <Input value={breed} onChange={(e) => setBreed(e.target.value)} />
        </Field>
        <Field label="جنس">
          <Select value={sex} onChange={(e) => setSex(e.target.value)}>
            {PET_SEXES.map((s) => (
              <option key={s.value} value={s.value}>
                {s.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="تاریخ تولد">
          <DateInput value={birth} onValueChange={setBirth} />
        </Field>
        <Field label="میکروچیپ (۱۵ رقم)">
          <CodeInput value={microchip} onChange={(e) => setMicrochip(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function VaccineDialog({ pet, onClose }: { pet: Pet; onClose: () => void }) {
  const [item, setItem] = useState<Item | null>(null);
  const [vet, setVet] = useState("");
  // A price the service sends unreadable stops the sale with an error; it is never settled as 0.
  const price = item ? readServiceRial(item.salePrice) : null;
  const unreadable = item !== null && (price === null || price < 0n);
  const notice = (answer: unknown) => {
    const next = (answer as { nextDue?: string | null } | null)?.nextDue;
    return next ? `واکسن ثبت شد — نوبت بعد ${formatJalali(new Date(next), "d MMMM yyyy")}` : "واکسن ثبت شد";
  };
  return (
    <SettleFormDialog
      title={`تزریق واکسن — ${pet.name}`}
      submitLabel="تسویه و ثبت"
      submitDisabled={!(item !== null && !unreadable)}
      missing={[item === null && "واکسن"]}
      submitDisabledReason={unreadable ? "قیمت این واکسن خوانا نیست" : undefined}
      onClose={onClose}
      settle={{
        title: `${item?.name ?? ""} — ${pet.name}`,
        total: price ?? 0n,
        allowCredit: true,
        path: `/dampezeshki/pets/${pet.id}/vaccines`,
        body: { itemId: item?.id ?? "", ...optional("vet", vet) },
        member: "payments",
        success: notice,
        invalidate: WRITE_KEYS,
      }}
    >
      <Field label="واکسن">
        <ItemPicker label="واکسن" value={item} onChange={setItem} />
      </Field>
      {unreadable && <ErrorState message={`قیمت فروش ${item.name} از سرویس خوانا نیست`} />}
      <Field label="دامپزشک">
        <Input value={vet} onChange={(e) => setVet(e.target.value)} />
      </Field>
    </SettleFormDialog>
  );
}

export function VisitDialog({ pet, onClose }: { pet: Pet; onClose: () => void }) {
  const qc = useQueryClient();
  const [weight, setWeight] = useState("");
  const [vet, setVet] = useState("");
  const [complaint, setComplaint] = useState("");
  const [diagnosis, setDiagnosis] = useState("");
  const [treatment, setTreatment] = useState("");
  const weightKg = readWeight(weight);

  const save = async () => {
    if (weightKg === undefined) return false;
    await apiRequest(`/dampezeshki/pets/${pet.id}/visits`, {
      method: "POST",
      body: {
        weightKg,
        ...optional("complaint", complaint),
        ...optional("diagnosis", diagnosis),
        ...optional("treatment", treatment),
        ...optional("vet", vet),
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={`ویزیت — ${pet.name}`}
      submitLabel="ثبت"
      submitDisabled={weightKg === undefined}
      submitDisabledReason={{ text: "«وزن (کیلو)» را اصلاح کنید", field: "وزن (کیلو)" }}
      successMessage="ویزیت ثبت شد"
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="وزن (کیلو)">
          <NumberInput text={weight} rule="weight" onTextChange={(text) => setWeight(text)} />
        </Field>
        <Field label="دامپزشک">
          <Input value={vet} onChange={(e) => setVet(e.target.value)} />
        </Field>
        <Field label="شکایت">
          <Input value={complaint} onChange={(e) => setComplaint(e.target.value)} />
        </Field>
        <Field label="تشخیص">
          <Input value={diagnosis} onChange={(e) => setDiagnosis(e.target.value)} />
        </Field>
        <Field label="درمان">
          <Input value={treatment} onChange={(e) => setTreatment(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
