import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { LOCKERS_KEY, PROGRAMS_KEY, type Locker, type TrainingProgram } from "./model";

/** GET /bashgah/lockers, kept as sent; the page reads its members. */
export const lockersQuery = () => queryOptions({ queryKey: LOCKERS_KEY, queryFn: () => apiRead(wireList(wireRecord<Locker>({})), "/bashgah/lockers") });

/** GET /bashgah/programs, kept as sent; the page reads its members. */
export const programsQuery = () => queryOptions({ queryKey: PROGRAMS_KEY, queryFn: () => apiRead(wireList(wireRecord<TrainingProgram>({})), "/bashgah/programs") });
