import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { z } from "zod";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { STAFF_KEY, notesKey } from "./model";
import type { CareTeamMember, ClinicalNote, NoteSection } from "./model";
import { SHARES_KEY } from "./model";
import type { PractitionerShare } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

/** GET /clinic/staff. */
export const staffQuery = () => queryOptions({ queryKey: STAFF_KEY, queryFn: () => apiRead(wireList(wireRecord<CareTeamMember>({ userId: entityId, clinical: z.boolean() })), "/clinic/staff") });

const practitionerShareSchema = wireRecord<PractitionerShare>({
  resourceId: entityId,
  name: z.string(),
  shareBp: z.number(),
  count: z.number(),
  gross: rialText,
  share: rialText,
  paid: rialText,
});

/** GET /clinic/shares. */
export const sharesQuery = () => queryOptions({ queryKey: SHARES_KEY, queryFn: () => apiRead(wireList(practitionerShareSchema), "/clinic/shares") });

const noteSchema = wireRecord<ClinicalNote>({ id: entityId, createdAt: z.string(), note: z.record(z.string().nullable().optional()) });

/** GET a patient's clinical notes (refused to anyone outside the care team). */
export const clinicalNotesQuery = (personId: EntityId) =>
  queryOptions({
    queryKey: notesKey(personId),
    queryFn: () => apiRead(wireList(noteSchema), `/clinic/patients/${encodeURIComponent(personId)}/notes`),
  });

/** PUT /clinic/staff: the users on the care team, whole. */
export async function saveCareTeam(qc: QueryClient, userIds: EntityId[]): Promise<void> {
  await apiRequest("/clinic/staff", { method: "PUT", body: { userIds } });
  await invalidateAfterWrite(qc, STAFF_KEY);
}

/** POST /clinic/patients/{id}/notes: a visit's note, only the sections typed into (an emptied one as ""). */
export async function addClinicalNote(qc: QueryClient, personId: string, note: Partial<Record<NoteSection, string>>): Promise<void> {
  await apiRequest(`/clinic/patients/${encodeURIComponent(personId)}/notes`, { method: "POST", body: { note } });
  await invalidateAfterWrite(qc, notesKey(personId));
}

/** A practitioner's share paid out, settled: the lines under `payments`; the shares go stale after it. */
export const sharePayoutSettlement = (p: PractitionerShare): SettlementWrite => ({
  path: `/clinic/shares/${encodeURIComponent(p.resourceId)}/settle`,
  body: {},
  member: "payments",
  invalidate: [SHARES_KEY],
});
