import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { wireList, wireRecord } from "@/framework/value/wire";
import { coursesKey, type RehabCourse } from "./model";

/** The rehabilitation courses of one patient, or the active ones of all. */
export const coursesQuery = (personId: EntityId | null) =>
  queryOptions({
    queryKey: coursesKey(personId),
    queryFn: () => apiRead(wireList(wireRecord<RehabCourse>({})), "/physio/courses", { query: personId ? { personId } : {} }),
  });
