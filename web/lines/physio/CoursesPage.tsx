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
  ListView,
  PageHeader,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, joinParts, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { COURSES_KEY, type RehabCourse } from "./model";
import { coursesQuery } from "./queries";
import { PainTrend } from "./PainTrend";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.PHYSIO_LINE);

// The dialogs come once the page is idle, or when first opened.
const ExercisesDialog = lazyDialog(() => import("./CourseDialogs").then((m) => m.ExercisesDialog));
const NewCourseDialog = lazyDialog(() => import("./CourseDialogs").then((m) => m.NewCourseDialog));
const SessionDialog = lazyDialog(() => import("./CourseDialogs").then((m) => m.SessionDialog));

const muted = "text-sm text-gray-600 dark:text-gray-400";
const num = (v: number | string) => toPersianDecimal(v);

export function CoursesPage() {
  return (
    <LineGate line={loadLine}>
      <Courses />
    </LineGate>
  );
}

function Courses() {
  const { can } = useSession();
  const mayEdit = can("persons.update");
  const [patient, setPatient] = useState<Person | null>(null);
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(ExercisesDialog, NewCourseDialog, SessionDialog);
  const personId = patient ? patient.id : null;
  const list = useQuery(coursesQuery(personId));

  return (
    <div className="space-y-4">
      <PageHeader
        title="دوره‌های درمان"
        description="سنجش درد و دامنه حرکتی، روند بهبود و برنامه تمرین خانگی"
        actions={
          mayEdit && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              دوره درمان
            </PageAction>
          )
        }
      />
      <Card>
        <Field label="بیمار">
          <PersonPicker label="بیمار" placeholder="دوره‌های فعال همه بیماران" value={patient} onChange={setPatient} />
        </Field>
      </Card>
      <ListView query={list} items={list.data} empty={{ title: "دوره درمانی نیست", action: mayEdit ? { label: "دوره درمان", onClick: () => setCreating(true) } : undefined }}>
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
