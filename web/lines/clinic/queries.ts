import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { z } from "zod";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { STAFF_KEY, notesKey } from "./model";
import type { CareTeamMember, ClinicalNote } from "./model";
import { SHARES_KEY } from "./model";
import type { PractitionerShare } from "./model";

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
