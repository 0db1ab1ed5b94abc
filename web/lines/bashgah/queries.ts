import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { LOCKERS_KEY, PROGRAMS_KEY, WRITES, type Exercise, type GymEntryResult, type Locker, type ProgramDay, type TrainingProgram } from "./model";

const lockerSchema = wireRecord<Locker>({ number: z.number(), member: z.string().nullable(), since: z.string().nullable() });

/** GET /bashgah/lockers. */
export const lockersQuery = () => queryOptions({ queryKey: LOCKERS_KEY, queryFn: () => apiRead(wireList(lockerSchema), "/bashgah/lockers") });

const exerciseSchema = wireRecord<Exercise>({ name: z.string(), sets: z.number(), reps: z.string() });
const programDaySchema = wireRecord<ProgramDay>({ title: z.string(), exercises: wireList(exerciseSchema) });
const trainingProgramSchema = wireRecord<TrainingProgram>({
  id: entityId,
  member: z.string(),
  title: z.string(),
  coach: z.string(),
  createdAt: z.string(),
  days: wireList(programDaySchema),
});

/** GET /bashgah/programs. */
export const programsQuery = () => queryOptions({ queryKey: PROGRAMS_KEY, queryFn: () => apiRead(wireList(trainingProgramSchema), "/bashgah/programs") });

/** A member's training programme: the coach, its title, and each day's exercises with their sets and reps. */
export interface ProgramBody {
  personId: string;
  coachId: string;
  title: string;
  days: { title: string; exercises: { name: string; sets: number; reps: string }[] }[];
}

/** POST /bashgah/programs: a training programme is written for a member. */
export async function createProgram(qc: QueryClient, body: ProgramBody): Promise<void> {
  await apiRequest("/bashgah/programs", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES);
}

/**
 * POST /bashgah/enter: a member scanned at the desk is let in (and given a
 * locker). The lists are marked stale without waiting, so the next scan is
 * taken at once.
 */
export async function enterGym(qc: QueryClient, key: string): Promise<GymEntryResult> {
  const answer = await apiRequest<GymEntryResult>("/bashgah/enter", { method: "POST", body: { key, locker: true } });
  void invalidateAfterWrite(qc, ...WRITES);
  return answer;
}

/** POST /bashgah/lockers/{number}/release: the locker is free again. */
export async function releaseLocker(qc: QueryClient, number: Locker["number"]): Promise<void> {
  await apiRequest(`/bashgah/lockers/${encodeURIComponent(String(number))}/release`, { method: "POST" });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** POST /bashgah/lockers/setup: lockers are added; the answer counts them. */
export async function setUpLockers(qc: QueryClient, body: { count: number; section: string }): Promise<{ created: number }> {
  const answer = await apiRequest<{ created: number }>("/bashgah/lockers/setup", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES);
  return answer;
}
