"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Field,
  FormDialog,
  Input,
  NumberInput,
  RowRemoveButton,
  Table,
  Td,
  Textarea,
  Th,
  useRowEditor,
  ViewDialog,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { ALL_MEMBERSHIPS_KEY, MembershipSelect } from "@/archetypes/members";
import type { EntityId } from "@/shared/vocabulary";
import { toPersianDigits, toggleInList, type NumberFieldRule } from "@/framework/value";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import { COURSES_KEY, MODALITIES, type Modality, type RehabCourse } from "./model";

/** Pain and range: any number; the service judges the range. */
export const MEASURE_RULE: NumberFieldRule = { decimals: 2, allowNegative: true };

export const COUNT_RULE: NumberFieldRule = {};

export function ExercisesDialog({ course, onClose }: { course: RehabCourse; onClose: () => void }) {
  return (
    <ViewDialog
      open
      onClose={onClose}
      title={`برنامه تمرین خانگی — ${course.patient}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <Table>
        <thead>
          <tr>
            <Th>تمرین</Th>
            <Th>ست</Th>
            <Th>تکرار</Th>
            <Th>بار در روز</Th>
          </tr>
        </thead>
        <tbody>
          {course.exercises.map((e, i) => (
            <tr key={i}>
              <Td>{e.name}</Td>
              <Td>{toPersianDigits(e.sets)}</Td>
              <Td>{toPersianDigits(e.reps)}</Td>
              <Td>{toPersianDigits(e.perDay)}</Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </ViewDialog>
  );
}

export interface ExerciseRow {
  name: string;
  sets: string;
  reps: string;
  perDay: string;
}

/** What text left in an optional field sends: the text, or nothing when empty. */
export const optional = (text: string) => (text.trim() === "" ? undefined : text);

export function NewCourseDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [patient, setPatient] = useState<Person | null>(null);
  const [membershipId, setMembershipId] = useState<EntityId | null>(null);
  const [referrer, setReferrer] = useState("");
  const [diagnosis, setDiagnosis] = useState("");
  const [goals, setGoals] = useState("");
  const rows = useRowEditor<ExerciseRow>({
    empty: () => ({ name: "", sets: "3", reps: "10", perDay: "2" }),
    isValid: (r) => r.name.trim().length >= 2,
    initial: () => [],
    allowEmpty: true,
  });
  const ready = patient !== null && diagnosis.trim().length >= 2;

  const submit = async () => {
    if (!patient) return false;
    const exercises = rows.valid.map((r) => ({
        name: r.name.trim(),
        sets: typedNumberOr(r.sets, COUNT_RULE, 1),
        reps: typedNumberOr(r.reps, COUNT_RULE, 10),
        perDay: typedNumberOr(r.perDay, COUNT_RULE, 1),
      }));
    await apiRequest("/physio/courses", {
      method: "POST",
      body: {
        personId: patient.id,
        membershipId,
        referrer: optional(referrer),
        diagnosis,
        goals: optional(goals),
        exercises,
      },
    });
    await invalidateAfterWrite(qc, COURSES_KEY);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="دوره درمان"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[patient === null && "بیمار", diagnosis.trim() === "" && "تشخیص"]}
      submitDisabledReason={diagnosis.trim().length === 1 ? { text: "«تشخیص» دست‌کم دو حرف است", field: "تشخیص" } : undefined}
      successMessage="دوره درمان ثبت شد"
      onSubmit={submit}
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="بیمار">
          <PersonPicker
            label="بیمار"
            value={patient}
            onChange={(p) => {
              setPatient(p);
              setMembershipId(null);
            }}
          />
        </Field>
        <MembershipSelect
          personId={patient?.id}
          value={membershipId}
          onChange={setMembershipId}
          label="پکیج جلسات"
          noneLabel="بدون پکیج"
        />
        <Field label="ارجاع‌دهنده">
          <Input value={referrer} onChange={(e) => setReferrer(e.target.value)} />
        </Field>
        <Field label="تشخیص">
          <Input value={diagnosis} onChange={(e) => setDiagnosis(e.target.value)} />
        </Field>
      </div>
      <Field label="اهداف درمان" className="mt-3">
        <Textarea value={goals} onChange={(e) => setGoals(e.target.value)} />
      </Field>
      <div className="mt-4 space-y-2">
        <div className="flex items-center justify-between">
          <h3 className="font-bold">تمرین خانگی</h3>
          <Button size="sm" variant="secondary" onClick={rows.add}>
            <Plus className="size-4" aria-hidden />
            تمرین
          </Button>
        </div>
        {rows.rows.map((r, i) => (
          <div key={rows.keys[i]} className="flex items-start gap-2">
            <Input
              aria-label={`نام تمرین ${toPersianDigits(i + 1)}`}
              placeholder="نام تمرین"
              value={r.name}
              onChange={(e) => rows.update(i, { name: e.target.value })}
            />
            {(["sets", "reps", "perDay"] as const).map((field) => {
              const label = field === "sets" ? "ست" : field === "reps" ? "تکرار" : "روزانه";
              return (
                <NumberInput
                  key={field}
                  aria-label={`${label} ${toPersianDigits(i + 1)}`}
                  placeholder={label}
                  className="w-20"
                  rule={COUNT_RULE}
                  text={r[field]}
                  onTextChange={(text) => rows.update(i, { [field]: text })}
                />
              );
            })}
            <RowRemoveButton rows={rows} index={i} />
          </div>
        ))}
      </div>
    </FormDialog>
  );
}

export function SessionDialog({ course, onClose }: { course: RehabCourse; onClose: () => void }) {
  const qc = useQueryClient();
  const [ticked, setTicked] = useState<Modality[]>([]);
  const [therapist, setTherapist] = useState("");
  const [pain, setPain] = useState("");
  const [rom, setRom] = useState("");
  const [notes, setNotes] = useState("");

  const submit = async () => {
    await apiRequest(`/physio/courses/${encodeURIComponent(course.id)}/sessions`, {
      method: "POST",
      body: {
        therapist: optional(therapist),
        modalities: ticked,
        pain: typedNumberOr(pain, MEASURE_RULE, null),
        rom: typedNumberOr(rom, MEASURE_RULE, null),
        notes: optional(notes),
      },
    });
    await invalidateAfterWrite(qc, COURSES_KEY, ALL_MEMBERSHIPS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`جلسه درمان — ${course.patient}`}
      submitLabel="ثبت جلسه"
      successMessage="جلسه ثبت شد"
      onSubmit={submit}
    >
      <fieldset className="mb-3 grid gap-2 sm:grid-cols-2">
        {MODALITIES.map((m) => (
          <label key={m.value} className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={ticked.includes(m.value)} onChange={() => setTicked((t) => toggleInList(t, m.value))} />
            {m.label}
          </label>
        ))}
      </fieldset>
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="درمانگر">
          <Input value={therapist} onChange={(e) => setTherapist(e.target.value)} />
        </Field>
        <Field label="شدت درد (۰ تا ۱۰)">
          <NumberInput rule={MEASURE_RULE} text={pain} onTextChange={setPain} />
        </Field>
        <Field label="دامنه حرکتی (درجه)">
          <NumberInput rule={MEASURE_RULE} text={rom} onTextChange={setRom} />
        </Field>
      </div>
      <Field label="یادداشت" className="mt-3">
        <Textarea value={notes} onChange={(e) => setNotes(e.target.value)} />
      </Field>
    </FormDialog>
  );
}
