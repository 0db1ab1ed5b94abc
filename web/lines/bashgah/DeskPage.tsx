"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  ViewDialog,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, readCount, toLatinDigits, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { lockersQuery, programsQuery } from "./queries";

export interface Locker {
  number: number;
  member: string | null;
  since: string | null;
}

export interface GymEntryResult {
  name: string;
  sessionsLeft?: number | null;
  daysLeft?: number | null;
  locker?: number | null;
  lockerFull?: boolean;
}

export interface Exercise {
  name: string;
  sets: number;
  reps: string;
}

export interface ProgramDay {
  title: string;
  exercises: Exercise[];
}

export interface TrainingProgram {
  id: EntityId;
  member: string;
  title: string;
  coach: string;
  createdAt: string;
  days: ProgramDay[];
}

export const LOCKERS_KEY = ["gym-lockers"] as const;
export const PROGRAMS_KEY = ["gym-programs"] as const;
const WRITES = [LOCKERS_KEY, PROGRAMS_KEY, DASHBOARD_KEY];

const fa = (n: number | string) => toPersianDigits(String(n));
const has = (n: number | null | undefined): n is number => n !== null && n !== undefined;

export function DeskPage() {
  const { can } = useSession();
  return (
    <div className="flex flex-col gap-4">
      <PageHeader title="پذیرش، کمد و برنامه" />
      {can("sales.invoice.create") && <CheckIn />}
      <Lockers canRelease={can("sales.invoice.create")} canSetUp={can("settings.manage")} />
      <Programs canCreate={can("persons.update")} />
    </div>
  );
}

function CheckIn() {
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [key, setKey] = useState("");
  const [result, setResult] = useState<GymEntryResult | null>(null);

  const enter = () => {
    const folded = toLatinDigits(key.trim());
    if (!folded) return;
    void run("enter", async () => {
      try {
        const answer = await apiRequest<GymEntryResult>("/bashgah/enter", {
          method: "POST",
          body: { key: folded, locker: true },
        });
        setKey("");
        setResult(answer);
        await invalidateAfterWrite(qc, ...WRITES);
      } catch (e) {
        setResult(null);
        throw e;
      }
    });
  };

  return (
    <Card title="پذیرش ورود">
      <div className="flex items-end gap-2">
        <Field label="کد عضو، موبایل یا QR" className="flex-1">
          <Input
            autoFocus
            dir="ltr"
            value={key}
            onChange={(e) => setKey(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") {
                e.preventDefault();
                enter();
              }
            }}
          />
        </Field>
        <Button disabled={busy !== null || key.trim() === ""} onClick={enter}>
          ورود
        </Button>
      </div>
      {result && (
        <div role="status" className="mt-3 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
          <p className="font-bold">{result.name}</p>
          {has(result.sessionsLeft) ? (
            <p>{fa(result.sessionsLeft)} جلسه باقی‌مانده</p>
          ) : (
            has(result.daysLeft) && <p>{fa(result.daysLeft)} روز اعتبار</p>
          )}
          {has(result.locker) ? (
            <p>
              کمد شماره <span className="text-3xl font-bold">{fa(result.locker)}</span>
            </p>
          ) : (
            result.lockerFull && <p className="text-red-600">کمد آزاد نیست</p>
          )}
        </div>
      )}
    </Card>
  );
}

function Lockers({ canRelease, canSetUp }: { canRelease: boolean; canSetUp: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(lockersQuery());
  const lockers = list.data ?? [];
  const occupied = lockers.filter((l) => l.member).length;

  const release = (l: Locker) =>
    run(`release-${l.number}`, async () => {
      await apiRequest(`/bashgah/lockers/${encodeURIComponent(String(l.number))}/release`, { method: "POST" });
      toast("کمد آزاد شد", "success");
      await invalidateAfterWrite(qc, ...WRITES);
    });

  const setUp = () =>
    run("setup", async () => {
      const answer = await apiRequest<{ created: number }>("/bashgah/lockers/setup", {
        method: "POST",
        body: { count: 30, section: "all" },
      });
      toast(`${fa(answer.created)} کمد اضافه شد`, "success");
      await invalidateAfterWrite(qc, ...WRITES);
    });

  return (
    <Card title={`کمدها (${fa(occupied)} اشغال از ${fa(lockers.length)})`}>
      <ListView
        query={list}
        items={list.data}
        empty={{
          title: "کمدی تعریف نشده",
          action: canSetUp && (
            <Button disabled={busy !== null} onClick={setUp}>
              ایجاد ۳۰ کمد
            </Button>
          ),
        }}
      >
        {(items) => (
          <div className="grid grid-cols-5 gap-2 sm:grid-cols-8 lg:grid-cols-12">
            {items.map((l) => (
              <button
                key={l.number}
                type="button"
                title={l.member ? `${l.member} — ${l.since ? formatJalali(l.since, "HH:mm") : ""}` : "آزاد"}
                disabled={!l.member || !canRelease || busy !== null}
                onClick={() => release(l)}
                className={
                  l.member
                    ? "rounded-lg bg-red-600 p-2 text-center text-sm text-white"
                    : "rounded-lg bg-gray-100 p-2 text-center text-sm dark:bg-gray-800"
                }
              >
                <span className="block font-bold">{fa(l.number)}</span>
                {l.member && <span className="block truncate text-xs">{l.member.trim().split(/\s+/)[0]}</span>}
              </button>
            ))}
          </div>
        )}
      </ListView>
    </Card>
  );
}

function Programs({ canCreate }: { canCreate: boolean }) {
  const list = useQuery(programsQuery());
  const [shown, setShown] = useState<TrainingProgram | null>(null);
  const [creating, setCreating] = useState(false);
  return (
    <Card
      title="برنامه‌های تمرینی فعال"
      actions={canCreate && <Button onClick={() => setCreating(true)}>برنامه تمرینی</Button>}
    >
      <ListView query={list} items={list.data} empty={{ title: "برنامه‌ای ثبت نشده" }}>
        {(programs) => (
          <Table>
            <thead>
              <tr>
                <Th>عضو</Th>
                <Th>برنامه</Th>
                <Th>مربی</Th>
                <Th>تاریخ</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {programs.map((p) => (
                <tr key={String(p.id)}>
                  <Td>{p.member}</Td>
                  <Td>
                    {p.title} ({fa(p.days.length)} روز)
                  </Td>
                  <Td>{p.coach}</Td>
                  <Td>{formatJalali(p.createdAt, "d MMMM")}</Td>
                  <Td>
                    <Button size="sm" variant="outline" onClick={() => setShown(p)}>
                      نمایش و چاپ
                    </Button>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {shown && <ProgramView program={shown} onClose={() => setShown(null)} />}
      {creating && <NewProgram onClose={() => setCreating(false)} />}
    </Card>
  );
}

function ProgramView({ program, onClose }: { program: TrainingProgram; onClose: () => void }) {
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

function NewProgram({ onClose }: { onClose: () => void }) {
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
