"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, useFormState } from "@/frame/ui";
import { personField, type Person } from "@/shared/lookups";
import { readCount } from "@/framework/value";
import { AGE_GROUPS, MEALS, MOODS, type ChildRecord } from "./model";
import { type ChildBody, type DailyReportBody, registerChild, saveDailyReport } from "./queries";

/** The labelled choices of a table as a select field's options. */
const choiceOptions = (choices: Record<string, string>) => Object.entries(choices).map(([value, label]) => ({ value, label }));

export function ChildDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({
    parent: null as Person | null,
    name: "",
    group: "age3" as string,
    transport: false,
    allergies: "",
    pickups: "",
  });
  const { parent, name, allergies, pickups } = form.values;
  const ready = parent !== null && name.trim().length >= 2;

  const submit = async ({ group, transport }: typeof form.values) => {
    if (!parent) return false;
    const body: ChildBody = { parentId: parent.id, name: name.trim(), group, transport };
    if (allergies.trim() !== "") body.allergies = allergies.trim();
    if (pickups.trim() !== "") body.pickups = pickups.trim();
    await registerChild(qc, body);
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
      form={form}
      fields={[
        personField<typeof form.values>("parent", { label: "ولی" }),
        { kind: "text", name: "name", label: "نام کودک" },
        { kind: "select", name: "group", label: "گروه سنی", options: choiceOptions(AGE_GROUPS) },
        { kind: "check", name: "transport", label: "سرویس رفت و آمد" },
        { kind: "text", name: "allergies", label: "حساسیت‌ها" },
        { kind: "text", name: "pickups", label: "تحویل‌گیرندگان مجاز" },
      ]}
    />
  );
}

export function ReportDialog({ child, onClose }: { child: ChildRecord; onClose: () => void }) {
  const qc = useQueryClient();
  const saved = child.today;
  const form = useFormState({
    present: saved?.present ?? true,
    meal: (saved?.meal ?? "full") as string,
    nap: String(saved?.napMin ?? 60),
    mood: (saved?.mood ?? "happy") as string,
    note: saved?.note ?? "",
  });
  const napMin = readCount(form.values.nap, { min: 0, empty: 0 });

  const submit = async ({ present, meal, mood, note }: typeof form.values) => {
    if (!napMin.ok) return false;
    const body: DailyReportBody = { present, meal, napMin: napMin.value, mood };
    if (note.trim() !== "") body.note = note.trim();
    await saveDailyReport(qc, child.id, body);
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
      form={form}
      fields={[
        { kind: "check", name: "present", label: "حاضر", autoFocus: true },
        { kind: "select", name: "meal", label: "غذا", options: choiceOptions(MEALS) },
        { kind: "number", name: "nap", label: "خواب (دقیقه)", rule: "count" },
        { kind: "select", name: "mood", label: "روحیه", options: choiceOptions(MOODS) },
        { kind: "textarea", name: "note", label: "یادداشت برای والدین" },
      ]}
    />
  );
}
