import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { localNoonTimestamp } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { DrivingLesson, DrivingStudent, Instructor } from "./model";

export const STUDENTS_KEY = ["driving-students"];
const drivingStudentSchema = wireRecord<DrivingStudent>({
  membershipId: entityId,
  name: z.string(),
  mobile: z.string(),
  done: z.number(),
  total: z.number().nullable(),
  booked: z.number(),
  noShow: z.number(),
  exams: wireList(wireRecord({ label: z.string(), date: z.string(), passed: z.boolean() })),
  nextExam: z.enum(["theory", "park", "city"]).nullable(),
  nextLabel: z.string().nullable(),
  ready: z.boolean(),
});

export const studentsQuery = () =>
  queryOptions({ queryKey: STUDENTS_KEY, queryFn: () => apiRead(wireList(drivingStudentSchema), "/ranandegi/students") });

/** A lesson; a status the page has no badge for is drawn as it came. */
const lessonSchema = wireRecord<DrivingLesson>({
  id: entityId,
  startsAt: z.string(),
  endsAt: z.string(),
  student: z.string(),
  instructor: z.string(),
  carPlate: z.string(),
  status: z.string(),
});

const instructorSchema = wireRecord<Instructor>({ id: entityId, name: z.string(), carModel: z.string(), carPlate: z.string() });

const LESSONS_KEY = "lessons";

/** Every day's lessons start with this key. */
export const lessonKeys = { all: [LESSONS_KEY] as const };

/** The lessons of one day, asked by the day's local noon (not asked without a day). */
export const lessonsQuery = (day: IsoDate | null) => {
  const date = localNoonTimestamp(day);
  return queryOptions({
    queryKey: [LESSONS_KEY, day],
    queryFn: () => apiRead(wireList(lessonSchema), "/ranandegi/lessons", { query: { date: date ?? undefined } }),
    enabled: date !== null,
  });
};

/** The instructors and their cars. */
export const instructorsQuery = () =>
  queryOptions({ queryKey: ["instructors"], queryFn: () => apiRead(wireList(instructorSchema), "/ranandegi/instructors") });

export const WRITES = [lessonKeys.all, STUDENTS_KEY, DASHBOARD_KEY];
