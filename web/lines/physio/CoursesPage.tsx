"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  NumberInput,
  PageHeader,
  RowRemoveButton,
  Table,
  Td,
  Textarea,
  Th,
  useBusyAction,
  useRowEditor,
  useToast,
  ViewDialog,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { ALL_MEMBERSHIPS_KEY, MembershipSelect } from "@/archetypes/members";
import type { EntityId } from "@/shared/vocabulary";
import { formatJalali, joinParts, toPersianDecimal, toPersianDigits, toggleInList, type NumberFieldRule } from "@/framework/value";
import { LineGate, typedNumberOr } from "@/archetypes/shared/lineKit";
import { PHYSIO_LINE } from "./config";
import { COURSES_KEY, MODALITIES, type Modality, type RehabCourse } from "./model";
import { coursesQuery } from "./queries";
import { PainTrend } from "./PainTrend";

const muted = "text-sm text-gray-600 dark:text-gray-400";
const num = (v: number | string) => toPersianDecimal(v);
/** Pain and range: any number; the service judges the range. */
const MEASURE_RULE: NumberFieldRule = { decimals: 2, allowNegative: true };
const COUNT_RULE: NumberFieldRule = {};

export function CoursesPage() {
  return (
    <LineGate line={PHYSIO_LINE}>
      <Courses />
    </LineGate>
  );
}

function Courses() {
  const { can } = useSession();
  const mayEdit = can("persons.update");
  const [patient, setPatient] = useState<Person | null>(null);
  const [creating, setCreating] = useState(false);
  const personId = patient ? patient.id : null;
  const list = useQuery(coursesQuery(personId));

  return (
    <div className="space-y-4">
      <PageHeader
        title="دوره‌های درمان"
        description="سنجش درد و دامنه حرکتی، روند بهبود و برنامه تمرین خانگی"
        actions={
          mayEdit && (
            <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              دوره درمان
            </Button>
          )
        }
      />
      <Card>
        <Field label="بیمار">
          <PersonPicker label="بیمار" placeholder="دوره‌های فعال همه بیماران" value={patient} onChange={setPatient} />
        </Field>
      </Card>
      <ListView query={list} items={list.data} empty={{ title: "دوره درمانی نیست" }}>
        {(courses) => (
          <div className="grid gap-4 lg:grid-cols-2">
            {courses.map((c) => (
              <CourseCard key={c.id} course={c} mayEdit={mayEdit} />
            ))}
          </div>
        )}
      </ListView>
      {creating && <NewCourseDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function CourseCard({ course, mayEdit }: { course: RehabCourse; mayEdit: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [dialog, setDialog] = useState<"session" | "exercises" | null>(null);
  const active = course.status === "active";
  const scores = course.sessions.flatMap((s) => (s.pain === null || s.pain === undefined ? [] : [s.pain]));
  const progress = course.progress;
  const pkg = course.package;

  const finish = () =>
    run("finish", async () => {
      await apiRequest(`/physio/courses/${encodeURIComponent(course.id)}/finish`, { method: "POST" });
      toast("دوره پایان یافت", "success");
      await invalidateAfterWrite(qc, COURSES_KEY);
    });

  return (
    <Card
      title={`${toPersianDigits(course.number)} — ${course.patient}`}
      actions={
        <>
          {active ? <Badge tone="blue">در جریان</Badge> : <Badge tone="green">پایان‌یافته</Badge>}
          {pkg && (
            <Badge>
              {toPersianDigits(pkg.used)} از {pkg.total ? toPersianDigits(pkg.total) : "∞"} جلسه
            </Badge>
          )}
        </>
      }
    >
      <div className="space-y-3">
        <p>
          <span className="font-bold">{course.diagnosis}</span>
          {course.referrer ? `، ارجاع: ${course.referrer}` : null}
        </p>
        {course.goals && <p className={muted}>هدف: {course.goals}</p>}
        <div className="flex flex-wrap items-center gap-4">
          <PainTrend scores={scores} />
          <div className="space-y-1 text-sm">
            {progress && progress.painDropPct !== null && progress.painDropPct !== undefined && (
              <p>
                کاهش درد {num(progress.painDropPct)}٪ ({num(progress.painFirst ?? "")} ← {num(progress.painLast ?? "")})
              </p>
            )}
            {progress && progress.romGain !== null && progress.romGain !== undefined && <p>افزایش دامنه {num(progress.romGain)}°</p>}
          </div>
        </div>
        {course.sessions.length > 0 && (
          <Table>
            <thead>
              <tr>
                <Th>جلسه</Th>
                <Th>روش‌ها</Th>
                <Th>درد</Th>
                <Th>دامنه</Th>
              </tr>
            </thead>
            <tbody>
              {course.sessions.map((s) => (
                <tr key={s.id}>
                  <Td>{formatJalali(new Date(s.at), "d MMMM")}</Td>
                  <Td>{joinParts(s.modalities)}</Td>
                  <Td>{s.pain === null || s.pain === undefined ? "—" : num(s.pain)}</Td>
                  <Td>{s.rom === null || s.rom === undefined ? "—" : `${num(s.rom)}°`}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
        <div className="flex flex-wrap gap-2">
          {mayEdit && active && (
            <Button size="sm" onClick={() => setDialog("session")}>
              ثبت جلسه
            </Button>
          )}
          <Button size="sm" variant="secondary" disabled={course.exercises.length === 0} onClick={() => setDialog("exercises")}>
            تمرین خانگی
          </Button>
          {mayEdit && active && (
            <Button size="sm" variant="secondary" disabled={busy !== null} loading={busy === "finish"} onClick={() => void finish()}>
              پایان دوره
            </Button>
          )}
        </div>
      </div>
      {dialog === "session" && <SessionDialog course={course} onClose={() => setDialog(null)} />}
      {dialog === "exercises" && <ExercisesDialog course={course} onClose={() => setDialog(null)} />}
    </Card>
  );
}

function ExercisesDialog({ course, onClose }: { course: RehabCourse; onClose: () => void }) {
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

interface ExerciseRow {
  name: string;
  sets: string;
  reps: string;
  perDay: string;
}

/** What text left in an optional field sends: the text, or nothing when empty. */
const optional = (text: string) => (text.trim() === "" ? undefined : text);

function NewCourseDialog({ onClose }: { onClose: () => void }) {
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

function SessionDialog({ course, onClose }: { course: RehabCourse; onClose: () => void }) {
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
