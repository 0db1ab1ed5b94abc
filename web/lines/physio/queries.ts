import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { ALL_MEMBERSHIPS_KEY } from "@/archetypes/members/records";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { COURSES_KEY, coursesKey, type Modality, type CourseProgress, type HomeExercise, type RehabCourse, type RehabSession } from "./model";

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

const coursePath = (id: string) => `/physio/courses/${encodeURIComponent(id)}`;

/** A new rehabilitation course: the patient, the package it uses, the diagnosis and the home exercises. */
export interface NewCourseBody {
  personId: EntityId;
  membershipId: EntityId | null;
  /** Left out when not typed (as every optional text here). */
  referrer?: string;
  diagnosis: string;
  goals?: string;
  exercises: Array<{ name: string; sets?: number; reps?: number; perDay?: number }>;
}

/** POST /physio/courses. */
export async function createCourse(qc: QueryClient, body: NewCourseBody): Promise<void> {
  await apiRequest("/physio/courses", { method: "POST", body });
  await invalidateAfterWrite(qc, COURSES_KEY);
}

/** One session of a course: who treated, with what, and the pain and range of motion measured. */
export interface CourseSessionBody {
  therapist?: string;
  modalities: Modality[];
  pain?: number | null;
  rom?: number | null;
  notes?: string;
}

/** POST /physio/courses/{id}/sessions: a session takes one from the package, so the memberships go stale too. */
export async function recordCourseSession(qc: QueryClient, courseId: string, body: CourseSessionBody): Promise<void> {
  await apiRequest(`${coursePath(courseId)}/sessions`, { method: "POST", body });
  await invalidateAfterWrite(qc, COURSES_KEY, ALL_MEMBERSHIPS_KEY);
}

/** POST /physio/courses/{id}/finish. */
export async function finishCourse(qc: QueryClient, courseId: string): Promise<void> {
  await apiRequest(`${coursePath(courseId)}/finish`, { method: "POST" });
  await invalidateAfterWrite(qc, COURSES_KEY);
}
