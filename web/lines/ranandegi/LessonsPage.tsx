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
  ListView,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { localNoonTimestamp, todayIso } from "@/frame/inputs";
import { formatJalali, joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { lessonsQuery, studentsQuery, WRITES } from "./queries";
import { type LessonStatus, LESSON_STATUS, type DrivingLesson, type DrivingStudent } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.RANANDEGI_LINE);

// The dialogs come once the page is idle, or when first opened.
const BookDialog = lazyDialog(() => import("./LessonDialogs").then((m) => m.BookDialog));
const ExamDialog = lazyDialog(() => import("./LessonDialogs").then((m) => m.ExamDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

/** "<done>[ از <total>] انجام، <booked> رزرو[، <noShow> غیبت]". */
export function lessonCounts(s: Pick<DrivingStudent, "done" | "total" | "booked" | "noShow">): string {
  const done = s.total ? `${toPersianDigits(s.done)} از ${toPersianDigits(s.total)} انجام` : `${toPersianDigits(s.done)} انجام`;
  return joinParts([done, `${toPersianDigits(s.booked)} رزرو`, s.noShow > 0 ? `${toPersianDigits(s.noShow)} غیبت` : ""].filter(Boolean));
}

export { LESSON_STATUS, EXAM_LABEL, type DrivingLesson, type DrivingStudent, type Instructor } from "./model";

export function LessonsPage() {
  return (
    <LineGate line={loadLine}>
      <Lessons />
    </LineGate>
  );
}

function Lessons() {
  const { can } = useSession();
  const [booking, setBooking] = useState<DrivingStudent | null>(null);
  const [examining, setExamining] = useState<DrivingStudent | null>(null);
  usePreloadWhenIdle(BookDialog, ExamDialog);
  const students = useQuery(studentsQuery());
  const acts = can("sales.invoice.create");
  return (
    <div className="space-y-4">
      <PageHeader title="جلسات عملی و آزمون‌ها" />
      <DayLessons acts={acts} />
      <Card title="هنرجویان">
        <ListView query={students} items={students.data} empty={{ title: "هنرجوی فعالی نیست", action: { label: "ثبت‌نام هنرجو", href: "/x/members" } }}>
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
        <ListView query={lessons} items={lessons.data} empty={{ title: "جلسه‌ای رزرو نشده", description: "جلسه هر هنرجو را از جدول «هنرجویان» رزرو کنید." }}>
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
