import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FeeMode, InstituteClass, RosterRow } from "./model";
import type { EntityId } from "@/shared/vocabulary";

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

/** What a class write makes stale: the classes and their rosters (the dashboard follows every write). */
const CLASS_WRITES = [CLASSES_KEY, ROSTER_KEY];

/** A class's teacher and how they are paid: a fee per session (whole rials) or a share of the tuition (basis points). */
export interface TeacherBody {
  teacherId: string;
  feeMode: FeeMode;
  fee: string;
  feeBp: number;
}

/** PUT /amoozeshgah/classes/{id}/teacher: the class's teacher and fee. */
export async function assignTeacher(qc: QueryClient, classId: EntityId, body: TeacherBody): Promise<void> {
  await apiRequest(`/amoozeshgah/classes/${encodeURIComponent(String(classId))}/teacher`, { method: "PUT", body });
  await invalidateAfterWrite(qc, ...CLASS_WRITES);
}

/** A session held: the members present, and its topic when written. */
export interface SessionBody {
  present: EntityId[];
  topic?: string;
}

/** POST /amoozeshgah/classes/{id}/sessions: a session is recorded; the answer counts who came and who did not. */
export async function recordSession(qc: QueryClient, classId: EntityId, body: SessionBody): Promise<{ present: number; absent: number }> {
  const answer = await apiRequest<{ present: number; absent: number }>(`/amoozeshgah/classes/${encodeURIComponent(String(classId))}/sessions`, {
    method: "POST",
    body,
  });
  await invalidateAfterWrite(qc, ...CLASS_WRITES);
  return answer;
}

/** POST /amoozeshgah/memberships/{id}/certificate: the member's certificate is issued; the answer carries its number. */
export async function issueCertificate(qc: QueryClient, membershipId: EntityId): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>(`/amoozeshgah/memberships/${encodeURIComponent(String(membershipId))}/certificate`, {
    method: "POST",
    body: {},
  });
  await invalidateAfterWrite(qc, ...CLASS_WRITES);
  return answer;
}
