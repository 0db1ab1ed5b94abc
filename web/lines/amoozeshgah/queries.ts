import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { InstituteClass, RosterRow } from "./model";

export const CLASSES_KEY = ["classes"] as const;
export const ROSTER_KEY = ["roster"] as const;

/** GET /amoozeshgah/classes, kept as sent; the page reads its members. */
export const classesQuery = () => queryOptions({ queryKey: CLASSES_KEY, queryFn: () => apiRead(wireList(wireRecord<InstituteClass>({ id: entityId, tuition: rialText })), "/amoozeshgah/classes") });

const rosterSchema = wireRecord<RosterRow>({ membershipId: entityId, name: z.string(), attended: z.number(), pct: z.number() });

/** GET the roster of one class: its students, their attendance and certificates. */
export const rosterQuery = (classId: InstituteClass["id"]) =>
  queryOptions({
    queryKey: [...ROSTER_KEY, classId],
    queryFn: () => apiRead(wireList(rosterSchema), `/amoozeshgah/classes/${encodeURIComponent(String(classId))}/roster`),
  });
