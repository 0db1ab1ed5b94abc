"use client";

import { useQueryClient } from "@tanstack/react-query";
import { ErrorState, FormDialog, localNoonTimestamp, useFormState, type FormField } from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { itemField, personField, type Item, type Person } from "@/shared/lookups";
import { formatJalali, readServiceRial, type IsoDate } from "@/framework/value";
import { PET_SEXES, PET_SPECIES, optional, readWeight, type Pet } from "./model";
import { recordVisit, registerPet, vaccineSettlement } from "./queries";

interface PetForm {
  owner: Person | null;
  name: string;
  species: string;
  breed: string;
  sex: string;
  birth: IsoDate | null;
  microchip: string;
}

const PET_FIELDS: FormField<PetForm>[] = [
  personField("owner", { label: "صاحب حیوان" }),
  { kind: "text", name: "name", label: "نام" },
  { kind: "select", name: "species", label: "گونه", options: PET_SPECIES },
  { kind: "text", name: "breed", label: "نژاد" },
  { kind: "select", name: "sex", label: "جنس", options: PET_SEXES },
  { kind: "date", name: "birth", label: "تاریخ تولد" },
  { kind: "code", name: "microchip", label: "میکروچیپ (۱۵ رقم)" },
];

interface VisitForm {
  weight: string;
  vet: string;
  complaint: string;
  diagnosis: string;
  treatment: string;
}

const VISIT_FIELDS: FormField<VisitForm>[] = [
  { kind: "number", name: "weight", label: "وزن (کیلو)", rule: "weight" },
  { kind: "text", name: "vet", label: "دامپزشک" },
  { kind: "text", name: "complaint", label: "شکایت" },
  { kind: "text", name: "diagnosis", label: "تشخیص" },
  { kind: "text", name: "treatment", label: "درمان" },
];

export function NewPetDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<PetForm>({ owner: null, name: "", species: "cat", breed: "", sex: "", birth: null, microchip: "" });
  const { owner, name, species, breed, sex, birth, microchip } = form.values;
  const ready = owner !== null && name.trim() !== "";

  const save = async () => {
    if (!ready) return false;
    await registerPet(qc, {
      ownerId: owner.id,
      name,
      species,
      ...optional("breed", breed),
      sex,
      birthDate: birth ? localNoonTimestamp(birth) : null,
      ...(microchip.trim() ? { microchip } : {}),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="پرونده حیوان"
      submitLabel="ثبت"
      form={form}
      fields={PET_FIELDS}
      columns={2}
      submitDisabled={!ready}
      missing={[owner === null && "صاحب حیوان", name.trim() === "" && "نام"]}
      successMessage="پرونده ثبت شد"
      onSubmit={save}
    />
  );
}

export function VaccineDialog({ pet, onClose }: { pet: Pet; onClose: () => void }) {
  const form = useFormState<{ item: Item | null; vet: string }>({ item: null, vet: "" });
  const { item, vet } = form.values;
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
      form={form}
      fields={[
        itemField<{ item: Item | null; vet: string }>("item", { label: "واکسن" }),
        {
          kind: "custom",
          key: "unreadable",
          hidden: !unreadable,
          // Not a failed read: the item came with a price that cannot be read.
          render: () => <ErrorState message={`قیمت فروش ${item?.name ?? ""} از سرویس خوانا نیست`} />,
        },
        { kind: "text", name: "vet", label: "دامپزشک" },
      ]}
      submitDisabled={!(item !== null && !unreadable)}
      missing={[item === null && "واکسن"]}
      submitDisabledReason={unreadable ? "قیمت این واکسن خوانا نیست" : undefined}
      onClose={onClose}
      settle={{
        title: `${item?.name ?? ""} — ${pet.name}`,
        total: price ?? 0n,
        allowCredit: true,
        write: vaccineSettlement(pet.id, { itemId: item?.id ?? "", ...optional("vet", vet) }),
        success: notice,
      }}
    />
  );
}

export function VisitDialog({ pet, onClose }: { pet: Pet; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<VisitForm>({ weight: "", vet: "", complaint: "", diagnosis: "", treatment: "" });
  const { weight, vet, complaint, diagnosis, treatment } = form.values;
  const weightKg = readWeight(weight);

  const save = async () => {
    if (weightKg === undefined) return false;
    await recordVisit(qc, pet.id, {
      weightKg,
      ...optional("complaint", complaint),
      ...optional("diagnosis", diagnosis),
      ...optional("treatment", treatment),
      ...optional("vet", vet),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={`ویزیت — ${pet.name}`}
      submitLabel="ثبت"
      form={form}
      fields={VISIT_FIELDS}
      columns={2}
      submitDisabled={weightKg === undefined}
      submitDisabledReason={{ text: "«وزن (کیلو)» را اصلاح کنید", field: "وزن (کیلو)" }}
      successMessage="ویزیت ثبت شد"
      onSubmit={save}
    />
  );
}
