import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { LOCKERS_KEY, PROGRAMS_KEY, type Exercise, type Locker, type ProgramDay, type TrainingProgram } from "./model";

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
