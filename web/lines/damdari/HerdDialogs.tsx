"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Code,
  CodeInput,
  DateInput,
  Field,
  FormDialog,
  Input,
  NumberInput,
  Select,
  localNoonTimestamp,
  todayIso,
} from "@/frame/ui";
import { readTypedNumber, type IsoDate, type TypedNumber, type NumberRule } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import {
  EVENT_LABEL,
  HERD_GROUPS,
  HERD_GROUP_LABEL,
  HERD_WRITE_KEYS,
  SEX_LABEL,
  type DairyAnimal,
  type EventKind,
  type HerdGroup,
  type Sex,
} from "./model";

export interface Typed {
  text: string;
  reading: TypedNumber;
}

export const typed = (text: string, rule: NumberRule): Typed => ({ text, reading: readTypedNumber(text, rule) });

/** The event's instant: the chosen day at local noon, now when no day is chosen. */
export const eventAt = (day: IsoDate | null) => (day ? localNoonTimestamp(day)! : new Date().toISOString());

export const animalTitle = (a: DairyAnimal) => (a.name ? `${a.tag} (${a.name})` : a.tag);

export function EventDialog({ animal, kind, onClose }: { animal: DairyAnimal; kind: EventKind; onClose: () => void }) {
  const qc = useQueryClient();
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());
  const [sire, setSire] = useState("");
  const [positive, setPositive] = useState(true);
  const [calfTag, setCalfTag] = useState("");
  const [calfSex, setCalfSex] = useState<Sex>("female");
  const [diagnosis, setDiagnosis] = useState("");
  const [drug, setDrug] = useState<Item | null>(null);
  const [qty, setQty] = useState<Typed>(() => typed("1", "quantity"));
  const [withdrawal, setWithdrawal] = useState<Typed>(() => typed("0", "count"));
  const [reason, setReason] = useState<"sold" | "dead">("sold");
  const [note, setNote] = useState("");

  const required =
    kind === "insemination" ? sire.trim() !== "" : kind === "calving" ? calfTag.trim() !== "" : kind === "treatment" ? diagnosis.trim() !== "" : true;
  const numbersOk = kind !== "treatment" || (withdrawal.reading.ok && (!drug || (qty.reading.ok && qty.reading.value !== null)));
  const ready = required && numbersOk;
  const label = EVENT_LABEL[kind];

  const body = (): Record<string, unknown> => {
    const at = eventAt(day);
    switch (kind) {
      case "insemination":
        return { kind, at, sire: sire.trim() };
      case "preg-check":
        return { kind, at, positive };
      case "calving":
        return { kind, at, calfTag: calfTag.trim(), calfSex };
      case "dry":
        return { kind, at };
      case "treatment": {
        const b: Record<string, unknown> = {
          kind,
          at,
          diagnosis: diagnosis.trim(),
          itemId: drug?.id ?? null,
          withdrawalDays: withdrawal.reading.ok && withdrawal.reading.value !== null ? Number(withdrawal.reading.value) : 0,
        };
        if (drug && qty.reading.ok) b.qty = qty.reading.text;
        return b;
      }
      case "remove": {
        const b: Record<string, unknown> = { kind, at, reason };
        if (note.trim()) b.note = note.trim();
        return b;
      }
    }
  };

  const save = async () => {
    if (!ready) return false;
    await apiRequest(`/damdari/animals/${animal.id}/events`, { method: "POST", body: body() });
    await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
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
    >
      <div className="grid gap-3">
        {kind === "insemination" && (
          <Field label="اسپرم / گاو نر">
            <Input aria-label="اسپرم / گاو نر" data-autofocus value={sire} onChange={(e) => setSire(e.target.value)} />
          </Field>
        )}
        {kind === "preg-check" && (
          <Field label="نتیجه">
            <Select aria-label="نتیجه" data-autofocus value={positive ? "yes" : "no"} onChange={(e) => setPositive(e.target.value === "yes")}>
              <option value="yes">آبستن</option>
              <option value="no">غیرآبستن</option>
            </Select>
          </Field>
        )}
        {kind === "calving" && (
          <>
            <Field label="پلاک گوساله">
              <CodeInput aria-label="پلاک گوساله" data-autofocus value={calfTag} onChange={(e) => setCalfTag(e.target.value)} />
            </Field>
            <Field label="جنس گوساله">
              <Select aria-label="جنس گوساله" value={calfSex} onChange={(e) => setCalfSex(e.target.value as Sex)}>
                <option value="female">{SEX_LABEL.female}</option>
                <option value="male">{SEX_LABEL.male}</option>
              </Select>
            </Field>
          </>
        )}
        {kind === "treatment" && (
          <>
            <Field label="تشخیص">
              <Input aria-label="تشخیص" data-autofocus value={diagnosis} onChange={(e) => setDiagnosis(e.target.value)} />
            </Field>
            <Field label="دارو (از انبار)">
              <ItemPicker
                label="دارو (از انبار)"
                placeholder="اختیاری…"
                value={drug}
                onChange={(item) => {
                  setDrug(item);
                  setQty(typed("1", "quantity"));
                }}
              />
            </Field>
            {drug && (
              <Field label="مقدار">
                <NumberInput aria-label="مقدار" rule="quantity" text={qty.text} onTextChange={(text, reading) => setQty({ text, reading })} />
              </Field>
            )}
            <Field label="منع مصرف شیر (روز)">
              <NumberInput
                aria-label="منع مصرف شیر (روز)"
                rule="count"
                text={withdrawal.text}
                onTextChange={(text, reading) => setWithdrawal({ text, reading })}
              />
            </Field>
          </>
        )}
        {kind === "remove" && (
          <>
            <Field label="علت">
              <Select aria-label="علت" data-autofocus value={reason} onChange={(e) => setReason(e.target.value as "sold" | "dead")}>
                <option value="sold">فروش</option>
                <option value="dead">تلف</option>
              </Select>
            </Field>
            <Field label="توضیح">
              <Input aria-label="توضیح" value={note} onChange={(e) => setNote(e.target.value)} />
            </Field>
          </>
        )}
        <Field label="تاریخ">
          <DateInput aria-label="تاریخ" value={day} onValueChange={setDay} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function NewAnimalDialog({ herd, onClose }: { herd: DairyAnimal[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [tag, setTag] = useState("");
  const [name, setName] = useState("");
  const [breed, setBreed] = useState("هلشتاین");
  const [sex, setSex] = useState<Sex>("female");
  const [born, setBorn] = useState<IsoDate | null>(() => todayIso());
  const [damId, setDamId] = useState("");
  const ready = tag.trim() !== "" && born !== null;
  const females = herd.filter((a) => a.sex === "female");

  const save = async () => {
    if (!ready || !born) return false;
    const body: Record<string, unknown> = { tag: tag.trim(), sex, birthDate: localNoonTimestamp(born), damId: damId || null };
    if (name.trim()) body.name = name.trim();
    if (breed.trim()) body.breed = breed.trim();
    await apiRequest("/damdari/animals", { method: "POST", body });
    await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
    return `دام ${tag.trim()} ثبت شد`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="دام جدید"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[tag.trim() === "" && "پلاک", born === null && "تاریخ تولد"]}
      onSubmit={save}
      successMessage={(notice) => notice as string}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="پلاک">
          <CodeInput aria-label="پلاک" data-autofocus value={tag} onChange={(e) => setTag(e.target.value)} />
        </Field>
        <Field label="نام">
          <Input aria-label="نام" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="نژاد">
          <Input aria-label="نژاد" value={breed} onChange={(e) => setBreed(e.target.value)} />
        </Field>
        <Field label="جنس">
          <Select aria-label="جنس" value={sex} onChange={(e) => setSex(e.target.value as Sex)}>
            <option value="female">{SEX_LABEL.female}</option>
            <option value="male">{SEX_LABEL.male}</option>
          </Select>
        </Field>
        <Field label="تاریخ تولد">
          <DateInput aria-label="تاریخ تولد" value={born} onValueChange={setBorn} />
        </Field>
        <Field label="مادر">
          <Select aria-label="مادر" value={damId} onChange={(e) => setDamId(e.target.value)}>
            <option value="">—</option>
            {females.map((a) => (
              <option key={String(a.id)} value={String(a.id)}>
                {animalTitle(a)}
              </option>
            ))}
          </Select>
        </Field>
      </div>
    </FormDialog>
  );
}

export function FeedDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [group, setGroup] = useState<HerdGroup>("milking");
  const [item, setItem] = useState<Item | null>(null);
  const [kg, setKg] = useState<Typed>(() => typed("", "quantity"));
  const ready = !!item && kg.reading.ok && kg.reading.value !== null && kg.reading.value > 0n;

  const save = async () => {
    if (!ready || !item || !kg.reading.ok) return false;
    await apiRequest("/damdari/feed", {
      method: "POST",
      body: { group, itemId: item.id, kg: kg.reading.text, at: new Date().toISOString() },
    });
    await invalidateAfterWrite(qc, ...HERD_WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="خوراک‌دهی گروهی"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[!item && "خوراک", kg.text.trim() === "" && "مقدار (کیلو)"]}
      submitDisabledReason={
        kg.text.trim() !== "" && !(kg.reading.ok && kg.reading.value !== null && kg.reading.value > 0n)
          ? { text: "«مقدار» باید بیشتر از صفر باشد", field: "مقدار (کیلو)" }
          : undefined
      }
      onSubmit={save}
      successMessage="خوراک‌دهی ثبت و از انبار کسر شد"
    >
      <div className="grid gap-3">
        <Field label="گروه">
          <Select aria-label="گروه" data-autofocus value={group} onChange={(e) => setGroup(e.target.value as HerdGroup)}>
            {HERD_GROUPS.map((g) => (
              <option key={g} value={g}>
                {HERD_GROUP_LABEL[g]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="خوراک">
          <ItemPicker label="خوراک" value={item} onChange={setItem} />
        </Field>
        <Field label="مقدار (کیلو)">
          <NumberInput aria-label="مقدار (کیلو)" rule="quantity" text={kg.text} onTextChange={(text, reading) => setKg({ text, reading })} />
        </Field>
      </div>
    </FormDialog>
  );
}
