"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, TimeInput, QueryError, useFormState } from "@/frame/ui";
import { localNoonTimestamp, localTimeTimestamp, todayIso } from "@/frame/inputs";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { bookLesson, instructorsQuery, recordExam } from "./queries";
import { type ExamKind, EXAM_LABEL, type DrivingStudent } from "./model";

export const DURATIONS = [45, 60, 90];

export function BookDialog({ student, onClose }: { student: DrivingStudent; onClose: () => void }) {
  const qc = useQueryClient();
  const instructors = useQuery(instructorsQuery());
  const form = useFormState({ instructor: "", day: todayIso() as IsoDate | null, time: "10:00", minutes: "60" });
  const { day, time } = form.values;
  const minutes = Number(form.values.minutes);
  // Until one is chosen, the first instructor (the one the list shows).
  const instructorId = form.values.instructor || (instructors.data?.[0]?.id ?? "");
  const startsAt = localTimeTimestamp(day, time);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`رزرو جلسه — ${student.name}`}
      submitLabel="رزرو"
      submitDisabled={!instructorId || startsAt === null}
      missing={[!instructorId && "مربی و خودرو", day === null && "روز"]}
      submitDisabledReason={day !== null && startsAt === null ? { text: "«ساعت» را اصلاح کنید", field: "ساعت" } : undefined}
      successMessage="جلسه رزرو شد"
      onSubmit={async () => {
        await bookLesson(qc, { membershipId: student.membershipId, instructorId, startsAt, minutes });
      }}
      form={form}
      fields={[
        {
          kind: "select",
          name: "instructor",
          label: "مربی و خودرو",
          autoFocus: true,
          options: (instructors.data ?? []).map((i) => ({ value: i.id, label: `${i.name} — ${i.carModel} (${i.carPlate})` })),
        },
        { kind: "custom", key: "instructors-failed", render: () => <QueryError query={instructors} /> },
        { kind: "date", name: "day", label: "روز" },
        {
          kind: "custom",
          key: "time",
          render: ({ values, set }) => (
            <Field label="ساعت">
              <TimeInput aria-label="ساعت" value={values.time} onValueChange={(t) => set("time", t)} />
            </Field>
          ),
        },
        { kind: "select", name: "minutes", label: "مدت (دقیقه)", options: DURATIONS.map((m) => ({ value: String(m), label: toPersianDigits(m) })) },
      ]}
    />
  );
}

export function ExamDialog({ student, onClose }: { student: DrivingStudent; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ day: todayIso() as IsoDate | null, result: "pass" });
  const { day } = form.values;
  const passed = form.values.result === "pass";
  const kind = student.nextExam as ExamKind;
  const date = localNoonTimestamp(day);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`آزمون ${EXAM_LABEL[kind] ?? student.nextLabel} — ${student.name}`}
      submitLabel="ثبت"
      submitDisabled={date === null}
      missing={[date === null && "تاریخ آزمون"]}
      successMessage="نتیجه آزمون ثبت شد"
      onSubmit={async () => {
        await recordExam(qc, student.membershipId, { kind, date, passed });
      }}
      form={form}
      fields={[
        { kind: "date", name: "day", label: "تاریخ آزمون", autoFocus: true },
        {
          kind: "select",
          name: "result",
          label: "نتیجه",
          options: [
            { value: "pass", label: "قبول" },
            { value: "fail", label: "مردود" },
          ],
        },
      ]}
    />
  );
}
