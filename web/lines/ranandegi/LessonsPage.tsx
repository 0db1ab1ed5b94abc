"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  FormDialog,
  ListView,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  type BadgeTone,
  TimeInput,
} from "@/frame/ui";
import { localNoonTimestamp, localTimeTimestamp, todayIso } from "@/frame/inputs";
import { formatJalali, joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { DASHBOARD_KEY } from "@/frame/api";
import { LineGate } from "@/archetypes/shared/lineKit";
import { RANANDEGI_LINE } from "./config";
import { STUDENTS_KEY, instructorsQuery, lessonKeys, lessonsQuery, studentsQuery } from "./queries";

export type LessonStatus = "booked" | "done" | "no-show" | "cancelled";
export type ExamKind = "theory" | "park" | "city";

export const LESSON_STATUS: Readonly<Record<LessonStatus, { label: string; tone: BadgeTone }>> = {
  booked: { label: "رزرو", tone: "blue" },
  done: { label: "انجام شد", tone: "green" },
  "no-show": { label: "غیبت", tone: "amber" },
  cancelled: { label: "لغو", tone: "neutral" },
};

export const EXAM_LABEL: Readonly<Record<ExamKind, string>> = {
  theory: "آیین‌نامه",
  park: "شهر بسته (پارک)",
  city: "شهری",
};

export interface DrivingLesson {
  id: string;
  startsAt: string;
  endsAt: string;
  student: string;
  instructor: string;
  carPlate: string;
  status: LessonStatus;
}

export interface DrivingStudent {
  membershipId: string;
  name: string;
  mobile: string;
  done: number;
  total: number | null;
  booked: number;
  noShow: number;
  exams: { label: string; date: string; passed: boolean }[];
  nextExam: ExamKind | null;
  nextLabel: string | null;
  ready: boolean;
}

export interface Instructor {
  id: string;
  name: string;
  carModel: string;
  carPlate: string;
}

const WRITES = [lessonKeys.all, STUDENTS_KEY, DASHBOARD_KEY];
const DURATIONS = [45, 60, 90];
const muted = "text-xs text-gray-600 dark:text-gray-400";

/** "<done>[ از <total>] انجام، <booked> رزرو[، <noShow> غیبت]". */
export function lessonCounts(s: Pick<DrivingStudent, "done" | "total" | "booked" | "noShow">): string {
  const done = s.total ? `${toPersianDigits(s.done)} از ${toPersianDigits(s.total)} انجام` : `${toPersianDigits(s.done)} انجام`;
  return joinParts([done, `${toPersianDigits(s.booked)} رزرو`, s.noShow > 0 ? `${toPersianDigits(s.noShow)} غیبت` : ""].filter(Boolean));
}

export function LessonsPage() {
  return (
    <LineGate line={RANANDEGI_LINE}>
      <Lessons />
    </LineGate>
  );
}

function Lessons() {
  const { can } = useSession();
  const [booking, setBooking] = useState<DrivingStudent | null>(null);
  const [examining, setExamining] = useState<DrivingStudent | null>(null);
  const students = useQuery(studentsQuery());
  const acts = can("sales.invoice.create");
  return (
    <div className="space-y-4">
      <PageHeader title="جلسات عملی و آزمون‌ها" />
      <DayLessons acts={acts} />
      <Card title="هنرجویان">
        <ListView query={students} items={students.data} empty={{ title: "هنرجوی فعالی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>هنرجو</Th>
                  <Th>جلسات</Th>
                  <Th>آزمون‌ها</Th>
                  <Th>آزمون بعدی</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((s) => (
                  <tr key={s.membershipId}>
                    <Td>
                      <div>{s.name}</div>
                      <div className={muted}>{s.mobile}</div>
                    </Td>
                    <Td>{lessonCounts(s)}</Td>
                    <Td>
                      {s.exams.length === 0
                        ? "—"
                        : s.exams.map((e, i) => (
                            <div key={i}>
                              {`${e.label} ${formatJalali(e.date, "d MMMM")}: `}
                              <Badge tone={e.passed ? "green" : "red"}>{e.passed ? "قبول" : "مردود"}</Badge>
                            </div>
                          ))}
                    </Td>
                    <Td>
                      {s.nextExam === null ? (
                        <Badge tone="green">گواهینامه</Badge>
                      ) : (
                        <Badge tone={s.ready ? "blue" : "neutral"}>{s.ready ? s.nextLabel : `${s.nextLabel} (آماده نیست)`}</Badge>
                      )}
                    </Td>
                    <Td>
                      {acts && (
                        <div className="flex gap-2">
                          <Button size="sm" variant="secondary" onClick={() => setBooking(s)}>
                            رزرو جلسه
                          </Button>
                          {s.nextExam !== null && (
                            <Button size="sm" variant="secondary" disabled={!s.ready} onClick={() => setExamining(s)}>
                              ثبت آزمون
                            </Button>
                          )}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {booking && <BookDialog student={booking} onClose={() => setBooking(null)} />}
      {examining && <ExamDialog student={examining} onClose={() => setExamining(null)} />}
    </div>
  );
}

function DayLessons({ acts }: { acts: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [day, setDay] = useState<IsoDate | null>(todayIso());
  const date = localNoonTimestamp(day);
  const lessons = useQuery(lessonsQuery(day));

  const outcome = (l: DrivingLesson, to: LessonStatus) =>
    run(`${to}-${l.id}`, async () => {
      try {
        const path = `/ranandegi/lessons/${encodeURIComponent(l.id)}`;
        if (to === "done") await apiRequest(`${path}/done`, { method: "POST" });
        else await apiRequest(`${path}/status`, { method: "POST", body: { to } });
        toast(LESSON_STATUS[to].label, "success");
        await invalidateAfterWrite(qc, ...WRITES);
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  return (
    <Card title="جلسات روز" actions={<DateInput aria-label="روز" value={day} onValueChange={setDay} />}>
      {date !== null && (
        <ListView query={lessons} items={lessons.data} empty={{ title: "جلسه‌ای رزرو نشده" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>ساعت</Th>
                  <Th>هنرجو</Th>
                  <Th>مربی</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((l) => (
                  <tr key={l.id}>
                    <Td>{`${formatJalali(l.startsAt, "HH:mm")}–${formatJalali(l.endsAt, "HH:mm")}`}</Td>
                    <Td>{l.student}</Td>
                    <Td>
                      <div>{l.instructor}</div>
                      <div className={muted}>{l.carPlate}</div>
                    </Td>
                    <Td>
                      <StatusBadge map={LESSON_STATUS} value={l.status} />
                    </Td>
                    <Td>
                      {acts && l.status === "booked" && (
                        <div className="flex gap-2">
                          {(["done", "no-show", "cancelled"] as const).map((to) => (
                            <Button
                              key={to}
                              size="sm"
                              variant={to === "done" ? "secondary" : "ghost"}
                              loading={busy === `${to}-${l.id}`}
                              disabled={busy !== null}
                              onClick={() => void outcome(l, to)}
                            >
                              {to === "done" ? "انجام شد" : LESSON_STATUS[to].label}
                            </Button>
                          ))}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      )}
    </Card>
  );
}

function BookDialog({ student, onClose }: { student: DrivingStudent; onClose: () => void }) {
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

function ExamDialog({ student, onClose }: { student: DrivingStudent; onClose: () => void }) {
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
