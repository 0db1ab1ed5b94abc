"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  CodeInput,
  DateInput,
  ErrorState,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  NumberInput,
  PageHeader,
  Select,
  localNoonTimestamp,
} from "@/frame/ui";
import { FormThenSettle, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatJalali, joinParts, readServiceRial, toPersianDecimal, type IsoDate } from "@/framework/value";
import { ReminderButton, typedNumberOr } from "@/archetypes/shared/lineKit";
import { DAMPEZESHKI_LINE } from "./config";
import { PETS_KEY, petsQuery } from "./queries";

export const PET_SPECIES = [
  { value: "dog", label: "سگ" },
  { value: "cat", label: "گربه" },
  { value: "bird", label: "پرنده" },
  { value: "rabbit", label: "خرگوش" },
  { value: "rodent", label: "جونده" },
  { value: "reptile", label: "خزنده" },
  { value: "other", label: "سایر" },
] as const;

export const PET_SEXES = [
  { value: "", label: "—" },
  { value: "male", label: "نر" },
  { value: "female", label: "ماده" },
] as const;

export interface VaccineDue {
  vaccine: string;
  at: string;
  overdue: boolean;
}

export interface Pet {
  id: string;
  name: string;
  speciesLabel: string;
  breed: string | null;
  sex: string;
  age: string | null;
  weight: number | string | null;
  owner: string;
  microchip: string | null;
  nextDue: VaccineDue | null;
  vaccines: Array<{ vaccine: string; givenAt: string }>;
  visits: Array<{ at: string; diagnosis: string | null }>;
}

const WRITE_KEYS = [PETS_KEY];


/**
 * The weight as sent: the number when it is above 0, null when empty or 0,
 * undefined when the text is no number (refused, never sent).
 */
export function readWeight(text: string): number | null | undefined {
  const kg = typedNumberOr(text, "weight", null);
  if (kg === undefined) return undefined;
  return kg !== null && kg > 0 ? kg : null;
}

const sexLabel = (sex: string) => PET_SEXES.find((s) => s.value === sex && s.value !== "")?.label ?? "";
const optional = (key: string, text: string) => (text.trim() ? { [key]: text.trim() } : {});
const muted = "text-gray-600 dark:text-gray-400";

export function PetsPage() {
  return (
    <LineGate line={DAMPEZESHKI_LINE}>
      <Pets />
    </LineGate>
  );
}

function Pets() {
  const { can } = useSession();
  const [owner, setOwner] = useState<Person | null>(null);
  const ownerId = owner?.id ?? null;
  const list = useQuery(petsQuery(ownerId));
  const [creating, setCreating] = useState(false);
  const [vaccinating, setVaccinating] = useState<Pet | null>(null);
  const [visiting, setVisiting] = useState<Pet | null>(null);
  const keeping = can("persons.update");
  const selling = can("sales.invoice.create");

  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده حیوانات و واکسن"
        description="واکسیناسیون با سررسید نوبت بعد، یادآور پیامکی و ویزیت"
        actions={
          keeping && (
            <>
              <ReminderButton path="/dampezeshki/vaccines/remind" label="پیامک یادآور واکسن" sentWords="پیامک یادآور واکسن ارسال شد" invalidate={WRITE_KEYS} />
              <Button onClick={() => setCreating(true)}>
                <Plus className="size-4" aria-hidden />
                حیوان
              </Button>
            </>
          )
        }
      />
      <Card>
        <Field label="صاحب حیوان" className="max-w-sm">
          <PersonPicker label="صاحب حیوان" placeholder="همه" value={owner} onChange={setOwner} />
        </Field>
      </Card>
      <ListView query={list} items={list.data} empty={{ title: "پرونده‌ای ثبت نشده" }}>
        {(pets) => (
          <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-3">
            {pets.map((p) => {
              const visit = p.visits[0];
              const facts = [
                p.breed ?? "",
                sexLabel(p.sex),
                p.age ?? "",
                p.weight !== null && p.weight !== undefined ? `${toPersianDecimal(p.weight)} کیلو` : "",
              ].filter((part) => part !== "");
              return (
                <Card
                  key={p.id}
                  title={`${p.name} — ${p.speciesLabel}`}
                  actions={
                    p.nextDue && (
                      <Badge tone={p.nextDue.overdue ? "red" : "amber"}>
                        {`${p.nextDue.vaccine}: ${formatJalali(new Date(p.nextDue.at), "d MMMM")}`}
                      </Badge>
                    )
                  }
                >
                  <div className="space-y-1 text-sm" data-testid={`pet-${p.id}`}>
                    {facts.length > 0 && <div>{joinParts(facts)}</div>}
                    <div className={muted}>{"صاحب: " + p.owner}</div>
                    {p.microchip && (
                      <div className={muted}>
                        {"چیپ: "}
                        <Code>{p.microchip}</Code>
                      </div>
                    )}
                    {p.vaccines.length > 0 && (
                      <div>
                        {"واکسن‌ها: " +
                          p.vaccines.map((v) => `${v.vaccine} (${formatJalali(new Date(v.givenAt), "d MMMM yyyy")})`).join("، ")}
                      </div>
                    )}
                    {visit && (
                      <div>{`آخرین ویزیت: ${formatJalali(new Date(visit.at), "d MMMM")} — ${visit.diagnosis || "—"}`}</div>
                    )}
                    <div className="flex gap-2 pt-1">
                      {selling && (
                        <Button size="sm" aria-label={`تزریق واکسن ${p.name}`} onClick={() => setVaccinating(p)}>
                          تزریق واکسن
                        </Button>
                      )}
                      {keeping && (
                        <Button size="sm" variant="secondary" aria-label={`ویزیت ${p.name}`} onClick={() => setVisiting(p)}>
                          ویزیت
                        </Button>
                      )}
                    </div>
                  </div>
                </Card>
              );
            })}
          </div>
        )}
      </ListView>
      {creating && <NewPetDialog onClose={() => setCreating(false)} />}
      {vaccinating && <VaccineDialog pet={vaccinating} onClose={() => setVaccinating(null)} />}
      {visiting && <VisitDialog pet={visiting} onClose={() => setVisiting(null)} />}
    </div>
  );
}

function NewPetDialog({ onClose }: { onClose: () => void }) {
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

function VaccineDialog({ pet, onClose }: { pet: Pet; onClose: () => void }) {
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

function VisitDialog({ pet, onClose }: { pet: Pet; onClose: () => void }) {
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
