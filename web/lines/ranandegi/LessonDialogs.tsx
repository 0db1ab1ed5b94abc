"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { DateInput, Field, FormDialog, Select, TimeInput, QueryError } from "@/frame/ui";
import { localNoonTimestamp, localTimeTimestamp, todayIso } from "@/frame/inputs";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { instructorsQuery, WRITES } from "./queries";
import { type ExamKind, EXAM_LABEL, type DrivingStudent } from "./model";

export const DURATIONS = [45, 60, 90];

export function BookDialog({ student, onClose }: { student: DrivingStudent; onClose: () => void }) {
  const qc = useQueryClient();
  const instructors = useQuery(instructorsQuery());
  const [chosen, setChosen] = useState<string | null>(null);
  const [day, setDay] = useState<IsoDate | null>(todayIso());
  const [time, setTime] = useState("10:00");
  const [minutes, setMinutes] = useState(60);
  const instructorId = chosen ?? instructors.data?.[0]?.id ?? "";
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
        await apiRequest("/ranandegi/lessons", {
          method: "POST",
          body: { membershipId: student.membershipId, instructorId, startsAt, minutes },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="مربی و خودرو">
        <Select data-autofocus value={instructorId} onChange={(e) => setChosen(e.target.value)}>
          {(instructors.data ?? []).map((i) => (
            <option key={i.id} value={i.id}>{`${i.name} — ${i.carModel} (${i.carPlate})`}</option>
          ))}
        </Select>
      </Field>
      <QueryError query={instructors} />
      <Field label="روز">
        <DateInput value={day} onValueChange={setDay} />
      </Field>
      <Field label="ساعت">
        <TimeInput aria-label="ساعت" value={time} onValueChange={setTime} />
      </Field>
      <Field label="مدت (دقیقه)">
        <Select value={String(minutes)} onChange={(e) => setMinutes(Number(e.target.value))}>
          {DURATIONS.map((m) => (
            <option key={m} value={m}>
              {toPersianDigits(m)}
            </option>
          ))}
        </Select>
      </Field>
    </FormDialog>
  );
}

export function ExamDialog({ student, onClose }: { student: DrivingStudent; onClose: () => void }) {
  const qc = useQueryClient();
  const [day, setDay] = useState<IsoDate | null>(todayIso());
  const [passed, setPassed] = useState(true);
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
        await apiRequest(`/ranandegi/students/${encodeURIComponent(student.membershipId)}/exams`, {
          method: "POST",
          body: { kind, date, passed },
        });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="تاریخ آزمون">
        <DateInput data-autofocus value={day} onValueChange={setDay} />
      </Field>
      <Field label="نتیجه">
        <Select value={passed ? "pass" : "fail"} onChange={(e) => setPassed(e.target.value === "pass")}>
          <option value="pass">قبول</option>
          <option value="fail">مردود</option>
        </Select>
      </Field>
    </FormDialog>
  );
}
