"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Button, Field, FormDialog, Input, NumberInput, Table, Td, ViewDialog } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readCount } from "@/framework/value";
import { WRITES, fa, type TrainingProgram } from "./model";

interface ExerciseRow {
  name: string;
  sets: string;
  reps: string;
}

interface DayDraft {
  title: string;
  rows: ExerciseRow[];
}

const newRow = (): ExerciseRow => ({ name: "", sets: "3", reps: "12" });

const newDay = (): DayDraft => ({ title: "", rows: [newRow()] });

const readSets = (text: string) => readCount(text, { min: 0, empty: 0 });

export function ProgramView({ program, onClose }: { program: TrainingProgram; onClose: () => void }) {
  return (
    <ViewDialog
      open
      onClose={onClose}
      title={`${program.title} — ${program.member}`}
      actions={[{ label: "چاپ", onClick: () => window.print() }]}
    >
      <div className="print-area flex flex-col gap-4">
        {program.days.map((d, i) => (
          <section key={i}>
            <h3 className="mb-1 font-bold">
              روز {fa(i + 1)}: {d.title}
            </h3>
            <Table>
              <tbody>
                {d.exercises.map((x, j) => (
                  <tr key={j}>
                    <Td>{x.name}</Td>
                    <Td>{fa(x.sets)} ست</Td>
                    <Td>{fa(x.reps)}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          </section>
        ))}
      </div>
    </ViewDialog>
  );
}

export function NewProgram({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [member, setMember] = useState<Person | null>(null);
  const [coach, setCoach] = useState<Person | null>(null);
  const [title, setTitle] = useState("");
  const [days, setDays] = useState<DayDraft[]>([newDay()]);

  const editDay = (i: number, change: (d: DayDraft) => DayDraft) =>
    setDays((all) => all.map((d, k) => (k === i ? change(d) : d)));
  const editRow = (i: number, j: number, change: Partial<ExerciseRow>) =>
    editDay(i, (d) => ({ ...d, rows: d.rows.map((r, k) => (k === j ? { ...r, ...change } : r)) }));

  const setsOk = days.every((d) => d.rows.every((r) => readSets(r.sets).ok));
  const ready = member !== null && coach !== null && title.trim().length >= 2 && setsOk;

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="برنامه تمرینی"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[member === null && "عضو", coach === null && "مربی", title.trim() === "" && "عنوان"]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان" }
          : !setsOk
            ? "تعداد ست‌ها را اصلاح کنید"
            : undefined
      }
      successMessage="برنامه ثبت شد"
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest("/bashgah/programs", {
          method: "POST",
          body: {
            personId: member.id,
            coachId: coach.id,
            title: title.trim(),
            days: days.map((d) => ({
              title: d.title,
              exercises: d.rows.map((r) => {
                const sets = readSets(r.sets);
                return { name: r.name, sets: sets.ok ? sets.value : 0, reps: r.reps };
              }),
            })),
          },
        });
        onClose();
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <div className="grid gap-3 sm:grid-cols-3">
        <PersonPicker label="عضو" value={member} onChange={setMember} />
        <PersonPicker label="مربی" value={coach} onChange={setCoach} />
        <Field label="عنوان">
          <Input value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
      </div>
      {days.map((d, i) => (
        <fieldset key={i} className="mt-3 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
          <div className="flex items-end gap-2">
            <Field label={`روز ${fa(i + 1)}`} className="flex-1">
              <Input value={d.title} onChange={(e) => editDay(i, (x) => ({ ...x, title: e.target.value }))} />
            </Field>
            <Button variant="outline" size="sm" aria-label={`حذف روز ${fa(i + 1)}`} onClick={() => setDays((all) => all.filter((_, k) => k !== i))}>
              حذف
            </Button>
          </div>
          {d.rows.map((r, j) => {
            return (
              <div key={j} className="mt-2 grid grid-cols-3 gap-2">
                <Input placeholder="حرکت" aria-label="حرکت" value={r.name} onChange={(e) => editRow(i, j, { name: e.target.value })} />
                <NumberInput aria-label="ست" text={r.sets} onTextChange={(t) => editRow(i, j, { sets: t })} />
                <Input aria-label="تکرار" dir="ltr" value={r.reps} onChange={(e) => editRow(i, j, { reps: e.target.value })} />
              </div>
            );
          })}
          <Button className="mt-2" variant="outline" size="sm" onClick={() => editDay(i, (x) => ({ ...x, rows: [...x.rows, newRow()] }))}>
            حرکت
          </Button>
        </fieldset>
      ))}
      <Button className="mt-3" variant="outline" size="sm" onClick={() => setDays((all) => [...all, newDay()])}>
        روز
      </Button>
    </FormDialog>
  );
}
