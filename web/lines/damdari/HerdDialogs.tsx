"use client";

import { useQueryClient } from "@tanstack/react-query";
import {
  Code,
  Field,
  FormDialog,
  NumberInput,
  localNoonTimestamp,
  todayIso,
  useFormState,
  type FormField,
  type KeysOf,
} from "@/frame/ui";
import { readTypedNumber, type IsoDate, type NumberRule, type NumberRuleName, type TypedNumber } from "@/framework/value";
import { ItemPicker, itemField, type Item } from "@/shared/lookups";
import {
  EVENT_LABEL,
  HERD_GROUPS,
  HERD_GROUP_LABEL,
  SEX_LABEL,
  type DairyAnimal,
  type EventKind,
  type HerdGroup,
  type Sex,
} from "./model";
import { addAnimal, recordAnimalEvent, recordFeed, type AnimalEventBody, type NewAnimalBody } from "./queries";

export interface Typed {
  text: string;
  reading: TypedNumber;
}

export const typed = (text: string, rule: NumberRule): Typed => ({ text, reading: readTypedNumber(text, rule) });

/** The event's instant: the chosen day at local noon, now when no day is chosen. */
export const eventAt = (day: IsoDate | null) => (day ? localNoonTimestamp(day)! : new Date().toISOString());

export const animalTitle = (a: DairyAnimal) => (a.name ? `${a.tag} (${a.name})` : a.tag);

/** What an event records, as typed in its dialog. */
interface EventEntry {
  sire: string;
  positive: boolean;
  calfTag: string;
  calfSex: Sex;
  diagnosis: string;
  drug: Item | null;
  qty: Typed;
  withdrawal: Typed;
  reason: "sold" | "dead";
  note: string;
}

/** The event as sent: its kind and instant, with the members its kind records. */
function eventBody(kind: EventKind, at: string, e: EventEntry): AnimalEventBody {
  switch (kind) {
    case "insemination":
      return { kind, at, sire: e.sire.trim() };
    case "preg-check":
      return { kind, at, positive: e.positive };
    case "calving":
      return { kind, at, calfTag: e.calfTag.trim(), calfSex: e.calfSex };
    case "dry":
      return { kind, at };
    case "treatment": {
      const b: AnimalEventBody = {
        kind,
        at,
        diagnosis: e.diagnosis.trim(),
        itemId: e.drug?.id ?? null,
        withdrawalDays: e.withdrawal.reading.ok && e.withdrawal.reading.value !== null ? Number(e.withdrawal.reading.value) : 0,
      };
      if (e.drug && e.qty.reading.ok) b.qty = e.qty.reading.text;
      return b;
    }
    case "remove": {
      const b: AnimalEventBody = { kind, at, reason: e.reason };
      if (e.note.trim()) b.note = e.note.trim();
      return b;
    }
  }
}

interface EventForm {
  day: IsoDate | null;
  sire: string;
  positive: string;
  calfTag: string;
  calfSex: string;
  diagnosis: string;
  drug: Item | null;
  qty: string;
  withdrawal: string;
  reason: string;
  note: string;
}

/** A number field named by its label alone: the box draws its refusal and grouped reading inside the label. */
function namedNumber<V extends object>(name: KeysOf<V, string>, label: string, rule: NumberRuleName, hidden?: boolean): FormField<V> {
  return {
    kind: "custom",
    key: name,
    hidden,
    render: ({ values, set }) => (
      <Field label={label}>
        <NumberInput aria-label={label} rule={rule} text={values[name] as string} onTextChange={(text) => set(name, text as V[typeof name])} />
      </Field>
    ),
  };
}

/** The fields an event of each kind records, then its date. */
function eventFields(kind: EventKind, drug: Item | null): FormField<EventForm>[] {
  return [
    { kind: "text", name: "sire", label: "اسپرم / گاو نر", autoFocus: true, hidden: kind !== "insemination" },
    {
      kind: "select",
      name: "positive",
      label: "نتیجه",
      autoFocus: true,
      hidden: kind !== "preg-check",
      options: [
        { value: "yes", label: "آبستن" },
        { value: "no", label: "غیرآبستن" },
      ],
    },
    { kind: "code", name: "calfTag", label: "پلاک گوساله", autoFocus: true, hidden: kind !== "calving" },
    { kind: "select", name: "calfSex", label: "جنس گوساله", hidden: kind !== "calving", options: SEXES },
    { kind: "text", name: "diagnosis", label: "تشخیص", autoFocus: true, hidden: kind !== "treatment" },
    {
      // A drug chosen starts its quantity at one.
      kind: "custom",
      key: "drug",
      hidden: kind !== "treatment",
      render: ({ values, patch }) => (
        <Field label="دارو (از انبار)">
          <ItemPicker label="دارو (از انبار)" placeholder="اختیاری…" value={values.drug} onChange={(item) => patch({ drug: item, qty: "1" })} />
        </Field>
      ),
    },
    namedNumber<EventForm>("qty", "مقدار", "quantity", kind !== "treatment" || !drug),
    namedNumber<EventForm>("withdrawal", "منع مصرف شیر (روز)", "count", kind !== "treatment"),
    {
      kind: "select",
      name: "reason",
      label: "علت",
      autoFocus: true,
      hidden: kind !== "remove",
      options: [
        { value: "sold", label: "فروش" },
        { value: "dead", label: "تلف" },
      ],
    },
    { kind: "text", name: "note", label: "توضیح", hidden: kind !== "remove" },
    { kind: "date", name: "day", label: "تاریخ" },
  ];
}

export function EventDialog({ animal, kind, onClose }: { animal: DairyAnimal; kind: EventKind; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<EventForm>(() => ({
    day: todayIso(),
    sire: "",
    positive: "yes",
    calfTag: "",
    calfSex: "female",
    diagnosis: "",
    drug: null,
    qty: "1",
    withdrawal: "0",
    reason: "sold",
    note: "",
  }));
  const v = form.values;
  const { day, sire, calfTag, diagnosis, drug, note } = v;
  const positive = v.positive === "yes";
  const calfSex = v.calfSex as Sex;
  const reason = v.reason as "sold" | "dead";
  const qty = typed(v.qty, "quantity");
  const withdrawal = typed(v.withdrawal, "count");

  const required =
    kind === "insemination" ? sire.trim() !== "" : kind === "calving" ? calfTag.trim() !== "" : kind === "treatment" ? diagnosis.trim() !== "" : true;
  const numbersOk = kind !== "treatment" || (withdrawal.reading.ok && (!drug || (qty.reading.ok && qty.reading.value !== null)));
  const ready = required && numbersOk;
  const label = EVENT_LABEL[kind];

  const save = async () => {
    if (!ready) return false;
    await recordAnimalEvent(qc, animal.id, eventBody(kind, eventAt(day), { sire, positive, calfTag, calfSex, diagnosis, drug, qty, withdrawal, reason, note }));
    return `${label} ${animal.tag} ثبت شد`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={<>{label} — <Code>{animal.tag}</Code>{animal.name ? ` (${animal.name})` : ""}</>}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[
        kind === "insemination" && sire.trim() === "" && "اسپرم / گاو نر",
        kind === "calving" && calfTag.trim() === "" && "پلاک گوساله",
        kind === "treatment" && diagnosis.trim() === "" && "تشخیص",
      ]}
      submitDisabledReason={required && !numbersOk ? "مقدار دارو و روزهای منع مصرف را اصلاح کنید" : undefined}
      onSubmit={save}
      successMessage={(notice) => notice as string}
      form={form}
      fields={eventFields(kind, drug)}
    />
  );
}

interface AnimalForm {
  tag: string;
  name: string;
  breed: string;
  sex: string;
  born: IsoDate | null;
  damId: string;
}

const SEXES = [
  { value: "female", label: SEX_LABEL.female },
  { value: "male", label: SEX_LABEL.male },
];

export function NewAnimalDialog({ herd, onClose }: { herd: DairyAnimal[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<AnimalForm>(() => ({ tag: "", name: "", breed: "هلشتاین", sex: "female", born: todayIso(), damId: "" }));
  const { tag, name, breed, born, damId } = form.values;
  const sex = form.values.sex as Sex;
  const ready = tag.trim() !== "" && born !== null;
  const females = herd.filter((a) => a.sex === "female");

  const save = async () => {
    if (!ready || !born) return false;
    const body: NewAnimalBody = { tag: tag.trim(), sex, birthDate: localNoonTimestamp(born), damId: damId || null };
    if (name.trim()) body.name = name.trim();
    if (breed.trim()) body.breed = breed.trim();
    await addAnimal(qc, body);
    return `دام ${tag.trim()} ثبت شد`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="دام جدید"
      submitLabel="ثبت"
      form={form}
      columns={2}
      fields={[
        { kind: "code", name: "tag", label: "پلاک", autoFocus: true },
        { kind: "text", name: "name", label: "نام" },
        { kind: "text", name: "breed", label: "نژاد" },
        { kind: "select", name: "sex", label: "جنس", options: SEXES },
        { kind: "date", name: "born", label: "تاریخ تولد" },
        { kind: "select", name: "damId", label: "مادر", placeholder: "—", options: females.map((a) => ({ value: String(a.id), label: animalTitle(a) })) },
      ]}
      submitDisabled={!ready}
      missing={[tag.trim() === "" && "پلاک", born === null && "تاریخ تولد"]}
      onSubmit={save}
      successMessage={(notice) => notice as string}
    />
  );
}

interface FeedForm {
  group: string;
  item: Item | null;
  kg: string;
}

const FEED_FIELDS: FormField<FeedForm>[] = [
  { kind: "select", name: "group", label: "گروه", options: HERD_GROUPS.map((g) => ({ value: g, label: HERD_GROUP_LABEL[g] })), autoFocus: true },
  itemField("item", { label: "خوراک" }),
  {
    // Named by its label alone: the box draws its refusal and grouped reading inside the label.
    kind: "custom",
    key: "kg",
    render: ({ values, set }) => (
      <Field label="مقدار (کیلو)">
        <NumberInput aria-label="مقدار (کیلو)" rule="quantity" text={values.kg} onTextChange={(text) => set("kg", text)} />
      </Field>
    ),
  },
];

export function FeedDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<FeedForm>({ group: "milking", item: null, kg: "" });
  const { item } = form.values;
  const group = form.values.group as HerdGroup;
  const kg = typed(form.values.kg, "quantity");
  const ready = !!item && kg.reading.ok && kg.reading.value !== null && kg.reading.value > 0n;

  const save = async () => {
    if (!ready || !item || !kg.reading.ok) return false;
    await recordFeed(qc, { group, itemId: item.id, kg: kg.reading.text, at: new Date().toISOString() });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="خوراک‌دهی گروهی"
      submitLabel="ثبت"
      form={form}
      fields={FEED_FIELDS}
      submitDisabled={!ready}
      missing={[!item && "خوراک", kg.text.trim() === "" && "مقدار (کیلو)"]}
      submitDisabledReason={
        kg.text.trim() !== "" && !(kg.reading.ok && kg.reading.value !== null && kg.reading.value > 0n)
          ? { text: "«مقدار» باید بیشتر از صفر باشد", field: "مقدار (کیلو)" }
          : undefined
      }
      onSubmit={save}
      successMessage="خوراک‌دهی ثبت و از انبار کسر شد"
    />
  );
}
