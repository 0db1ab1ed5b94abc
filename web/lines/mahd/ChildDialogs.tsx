"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, NumberInput, Select, Textarea } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readCount, NUMBER_RULES } from "@/framework/value";
import { AGE_GROUPS, MEALS, MOODS, type AgeGroup, type ChildRecord, type Meal, type Mood } from "./model";
import { WRITES } from "./queries";

export function ChildDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [parent, setParent] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [group, setGroup] = useState<AgeGroup>("age3");
  const [transport, setTransport] = useState(false);
  const [allergies, setAllergies] = useState("");
  const [pickups, setPickups] = useState("");
  const ready = parent !== null && name.trim().length >= 2;

  const submit = async () => {
    if (!parent) return false;
    const body: Record<string, unknown> = { parentId: parent.id, name: name.trim(), group, transport };
    if (allergies.trim() !== "") body.allergies = allergies.trim();
    if (pickups.trim() !== "") body.pickups = pickups.trim();
    await apiRequest("/mahd/children", { method: "POST", body });
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت کودک"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[parent === null && "ولی", name.trim() === "" && "نام کودک"]}
      submitDisabledReason={name.trim().length === 1 ? { text: "«نام کودک» دست‌کم دو حرف است", field: "نام کودک" } : undefined}
      onSubmit={submit}
      successMessage="کودک ثبت شد"
    >
      <div className="grid gap-3">
        <Field label="ولی">
          <PersonPicker label="ولی" value={parent} onChange={setParent} />
        </Field>
        <Field label="نام کودک">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="گروه سنی">
          <ChoiceSelect value={group} choices={AGE_GROUPS} onChange={setGroup} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={transport} onChange={(e) => setTransport(e.target.checked)} /> سرویس رفت و آمد
        </label>
        <Field label="حساسیت‌ها">
          <Input value={allergies} onChange={(e) => setAllergies(e.target.value)} />
        </Field>
        <Field label="تحویل‌گیرندگان مجاز">
          <Input value={pickups} onChange={(e) => setPickups(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

/** A select over a table of labelled choices. */
function ChoiceSelect<K extends string>({ value, choices, onChange }: { value: K; choices: Record<K, string>; onChange: (value: K) => void }) {
  return (
    <Select value={value} onChange={(e) => onChange(e.target.value as K)}>
      {(Object.entries(choices) as [K, string][]).map(([key, label]) => (
        <option key={key} value={key}>
          {label}
        </option>
      ))}
    </Select>
  );
}

const NAP_RULE = NUMBER_RULES.count;

export function ReportDialog({ child, onClose }: { child: ChildRecord; onClose: () => void }) {
  const qc = useQueryClient();
  const saved = child.today;
  const [present, setPresent] = useState(saved?.present ?? true);
  const [meal, setMeal] = useState<Meal>(saved?.meal ?? "full");
  const [nap, setNap] = useState(String(saved?.napMin ?? 60));
  const [mood, setMood] = useState<Mood>(saved?.mood ?? "happy");
  const [note, setNote] = useState(saved?.note ?? "");
  const napMin = readCount(nap, { min: 0, empty: 0 });

  const submit = async () => {
    if (!napMin.ok) return false;
    const body: Record<string, unknown> = { present, meal, napMin: napMin.value, mood };
    if (note.trim() !== "") body.note = note.trim();
    await apiRequest(`/mahd/children/${encodeURIComponent(child.id)}/report`, { method: "PUT", body });
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`گزارش امروز — ${child.name}`}
      submitDisabled={!napMin.ok}
      submitDisabledReason={{ text: "«خواب (دقیقه)» را اصلاح کنید", field: "خواب (دقیقه)" }}
      onSubmit={submit}
      successMessage="گزارش ذخیره شد"
    >
      <div className="grid gap-3">
        <label className="flex items-center gap-2 text-sm">
          <input data-autofocus type="checkbox" checked={present} onChange={(e) => setPresent(e.target.checked)} /> حاضر
        </label>
        <Field label="غذا">
          <ChoiceSelect value={meal} choices={MEALS} onChange={setMeal} />
        </Field>
        <Field label="خواب (دقیقه)">
          <NumberInput rule={NAP_RULE} text={nap} onTextChange={(t) => setNap(t)} />
        </Field>
        <Field label="روحیه">
          <ChoiceSelect value={mood} choices={MOODS} onChange={setMood} />
        </Field>
        <Field label="یادداشت برای والدین">
          <Textarea value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
