import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { coursesKey, type CourseProgress, type HomeExercise, type RehabCourse, type RehabSession } from "./model";

const rehabSessionSchema = wireRecord<RehabSession>({
  id: entityId,
  at: z.string(),
  modalities: z.array(z.string()),
  pain: z.number().nullable(),
  rom: z.number().nullable(),
});
const courseProgressSchema = wireRecord<CourseProgress>({
  painDropPct: z.number().nullable(),
  painFirst: z.number().nullable(),
  painLast: z.number().nullable(),
  romGain: z.number().nullable(),
});
const homeExerciseSchema = wireRecord<HomeExercise>({ name: z.string(), sets: z.number(), reps: z.number(), perDay: z.number() });
const rehabCourseSchema = wireRecord<RehabCourse>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  patient: z.string(),
  status: z.string(),
  package: wireRecord({ used: z.number(), total: z.number().nullable().optional() }).nullable(),
  diagnosis: z.string(),
  referrer: z.string().nullable().optional(),
  goals: z.string().nullable().optional(),
  sessions: wireList(rehabSessionSchema),
  progress: courseProgressSchema.nullable().optional(),
  exercises: wireList(homeExerciseSchema),
});

/** The rehabilitation courses of one patient, or the active ones of all. */
export const coursesQuery = (personId: EntityId | null) =>
  queryOptions({
    queryKey: coursesKey(personId),
    queryFn: () => apiRead(wireList(rehabCourseSchema), "/physio/courses", { query: personId ? { personId } : {} }),
  });
