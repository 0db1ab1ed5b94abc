"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import {
  TableHead,
  Button,
  Field,
  FormDialog,
  Input,
  NumberInput,
  RowRemoveButton,
  Table,
  Td,
  useRowEditor,
  ViewDialog,
  Check,
  useFormState,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { MembershipSelect } from "@/archetypes/members";
import type { EntityId } from "@/shared/vocabulary";
import { toPersianDigits, toggleInList, type NumberFieldRule } from "@/framework/value";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import { createCourse, recordCourseSession } from "./queries";
import { MODALITIES, type Modality, type RehabCourse } from "./model";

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
        <TableHead columns={["تمرین", "ست", "تکرار", "بار در روز"]} />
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
  const form = useFormState({ patient: null as Person | null, membershipId: null as EntityId | null, referrer: "", diagnosis: "", goals: "" });
  const { patient, membershipId, referrer, diagnosis, goals } = form.values;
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
    await createCourse(qc, {
      personId: patient.id,
      membershipId,
      referrer: optional(referrer),
      diagnosis,
      goals: optional(goals),
      exercises,
    });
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
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "patient",
          // Another patient's packages are not theirs: choosing one drops the package chosen.
          render: ({ values, patch }) => (
            <Field label="بیمار">
              <PersonPicker label="بیمار" value={values.patient} onChange={(p) => patch({ patient: p, membershipId: null })} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "membership",
          render: ({ values, set }) => (
            <MembershipSelect
              personId={values.patient?.id}
              value={values.membershipId}
              onChange={(id) => set("membershipId", id)}
              label="پکیج جلسات"
              noneLabel="بدون پکیج"
            />
          ),
        },
        { kind: "text", name: "referrer", label: "ارجاع‌دهنده" },
        { kind: "text", name: "diagnosis", label: "تشخیص" },
        { kind: "textarea", name: "goals", label: "اهداف درمان", className: "sm:col-span-2" },
      ]}
    >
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
  const form = useFormState({ ticked: [] as Modality[], therapist: "", pain: "", rom: "", notes: "" });
  const { ticked, therapist, pain, rom, notes } = form.values;

  const submit = async () => {
    await recordCourseSession(qc, course.id, {
      therapist: optional(therapist),
      modalities: ticked,
      pain: typedNumberOr(pain, MEASURE_RULE, null),
      rom: typedNumberOr(rom, MEASURE_RULE, null),
      notes: optional(notes),
    });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`جلسه درمان — ${course.patient}`}
      submitLabel="ثبت جلسه"
      successMessage="جلسه ثبت شد"
      onSubmit={submit}
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "modalities",
          render: ({ values, set }) => (
            <fieldset className="grid gap-2 sm:col-span-2 sm:grid-cols-2">
              {MODALITIES.map((m) => (
                <Check
                  key={m.value}
                  label={m.label}
                  checked={values.ticked.includes(m.value)}
                  onCheckedChange={() => set("ticked", toggleInList(values.ticked, m.value))}
                />
              ))}
            </fieldset>
          ),
        },
        { kind: "text", name: "therapist", label: "درمانگر" },
        { kind: "number", name: "pain", label: "شدت درد (۰ تا ۱۰)", rule: MEASURE_RULE },
        { kind: "number", name: "rom", label: "دامنه حرکتی (درجه)", rule: MEASURE_RULE },
        { kind: "textarea", name: "notes", label: "یادداشت", className: "sm:col-span-2" },
      ]}
    />
  );
}
