import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { personName, textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import { CASE_CLAIMS_KEY, CASE_FILES_KEY, CASE_TEMPLATES_KEY, caseFileKey, caseWriteKeys } from "./model";
import type { CaseEntry, CaseField, CaseFile, CaseFileRow, CaseTemplates, InsuranceClaim } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

const optionalText = z.string().nullable().optional();

const fieldSchema = wireRecord<CaseField>({ key: z.string(), label: z.string(), type: z.string(), unit: optionalText });

/** A file found by the search: the person and the "پرونده <number>" line are drawn. */
const fileRowSchema = wireRecord<CaseFileRow>({
  id: entityId,
  number: textOrNumber,
  person: z.string(),
  template: optionalText,
  lastAt: optionalText,
  status: optionalText,
});

const entrySchema = wireRecord<CaseEntry>({
  id: entityId,
  kind: z.string(),
  at: z.string(),
  data: z.record(z.unknown()).nullable().optional(),
  text: optionalText,
  rx: z.array(z.object({ name: z.string(), dose: optionalText }).passthrough()).nullable().optional(),
  nextVisit: optionalText,
  attachments: z.array(z.object({ id: entityId, name: z.string() }).passthrough()).nullable().optional(),
  invoiceId: entityId.nullable().optional(),
  claimStatus: optionalText,
  insurerShare: optionalText,
});

/** One file: its number and the person's name make its title. */
const fileSchema = wireRecord<CaseFile>({
  number: textOrNumber,
  person: personName,
  template: z.object({ name: z.string(), fields: z.array(fieldSchema) }).passthrough().nullable().optional(),
  status: optionalText,
  latest: z.record(z.unknown()).nullable().optional(),
  trends: z.record(z.array(z.object({ at: z.string(), value: z.unknown() }).passthrough())).nullable().optional(),
  entries: z.array(entrySchema),
});

/** A claim waiting on an insurer: its share is summed per insurer, so it must be whole rials. */
const claimSchema = wireRecord<InsuranceClaim>({
  id: entityId,
  insurerId: entityId,
  insurer: z.string(),
  at: z.string(),
  fileNumber: textOrNumber,
  patient: z.string(),
  approvalCode: optionalText,
  share: rialText,
});

const templatesSchema = wireRecord<CaseTemplates>({
  templates: z.array(z.object({ id: entityId, name: z.string(), fields: z.array(fieldSchema) }).passthrough()),
  presets: z.array(z.object({ key: z.string(), name: z.string() }).passthrough()),
});

export const caseKeys = {
  files: [CASE_FILES_KEY] as const,
  search: (search: string) => [CASE_FILES_KEY, search] as const,
  file: caseFileKey,
  claims: CASE_CLAIMS_KEY,
  templates: CASE_TEMPLATES_KEY,
};

/** GET /x/cases/templates: the forms files are kept on, and the presets to start one from. */
export const caseTemplatesQuery = () =>
  queryOptions({ queryKey: caseKeys.templates, queryFn: () => apiRead(templatesSchema, "/x/cases/templates") });

/** GET /x/cases, searched by name, mobile, national id or number ("" sends no search). */
export const caseFilesQuery = (search: string) =>
  queryOptions({
    queryKey: caseKeys.search(search),
    queryFn: () => apiRead(wireList(fileRowSchema), "/x/cases", { query: search ? { search } : {} }),
  });

/** GET /x/cases/{id}: one file with its form, latest values, trends and entries. */
export const caseFileQuery = (id: EntityId) =>
  queryOptions({ queryKey: caseKeys.file(id), queryFn: () => apiRead(fileSchema, `/x/cases/${encodeURIComponent(String(id))}`) });

/** GET /x/cases/claims: the insurers' pending claims. */
export const caseClaimsQuery = () =>
  queryOptions({
    queryKey: caseKeys.claims,
    queryFn: () => apiRead(wireList(claimSchema), "/x/cases/claims", { query: { status: "pending" } }),
  });

/** The path of a file's own calls. */
const filePath = (id: EntityId) => `/x/cases/${encodeURIComponent(String(id))}`;

/** GET /x/cases/attachments/{id}: an entry's attachment, to be shown. */
export const fetchAttachment = (id: EntityId) =>
  apiRequest<{ mime: string; base64: string }>(`/x/cases/attachments/${encodeURIComponent(String(id))}`);

/** POST /x/cases: a new file for a person, on a form or none; the answer carries its id. */
export async function createCaseFile(qc: QueryClient, body: { personId: EntityId; templateId: EntityId | null }): Promise<{ id: EntityId }> {
  const answer = await apiRequest<{ id: EntityId }>("/x/cases", { method: "POST", body });
  await invalidateAfterWrite(qc, caseKeys.files);
  return answer;
}

/** POST /x/cases/{id}/archive: the file archived, or opened again. */
export async function archiveCaseFile(qc: QueryClient, id: EntityId, body: { archived: boolean }): Promise<void> {
  await apiRequest(`${filePath(id)}/archive`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...caseWriteKeys(id));
}

/** An entry's attachment as sent: the file's name, type and content in base 64. */
export interface EntryAttachment {
  name: string;
  mime: string;
  base64: string;
}

/** Body of a new entry: its kind, the form's values, the text, a prescription's lines, the next visit ("" for none). */
export interface CaseEntryBody {
  kind: string;
  data: Record<string, unknown>;
  text: string;
  rx: { name: string; dose: string }[];
  nextVisit: string;
  attachments: EntryAttachment[];
}

/** POST /x/cases/{id}/entries: an entry added to the file. */
export async function addCaseEntry(qc: QueryClient, id: EntityId, body: CaseEntryBody): Promise<void> {
  await apiRequest(`${filePath(id)}/entries`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...caseWriteKeys(id));
}

/** POST /x/cases/templates {preset}: a ready form taken into the business's forms. */
export async function addPresetTemplate(qc: QueryClient, preset: string): Promise<void> {
  await apiRequest("/x/cases/templates", { method: "POST", body: { preset } });
  await invalidateAfterWrite(qc, caseKeys.templates);
}

/** A field of a form made by hand, as sent: unit and options only when it has them. */
export type TemplateFieldBody = Record<string, unknown>;

/** POST /x/cases/templates {name, fields}: a form made by hand. */
export async function createTemplate(qc: QueryClient, body: { name: string; fields: TemplateFieldBody[] }): Promise<void> {
  await apiRequest("/x/cases/templates", { method: "POST", body });
  await invalidateAfterWrite(qc, caseKeys.templates);
}

/** POST /x/cases/claims/settle: an insurer's claims settled, the payment lines under `payments` (sent by the settlement). */
export const CLAIMS_SETTLE_PATH = "/x/cases/claims/settle";
/** What a claims' settlement makes stale: the claims, the files and the open file. */
export const CLAIMS_SETTLED_KEYS = [CASE_CLAIMS_KEY, [CASE_FILES_KEY], ["case-file"]];

/** The bill of a case entry, settled: the patient's share under `payments`; the case file goes stale after it. */
export const billEntrySettlement = (fileId: EntityId, entryId: EntityId, body: Record<string, unknown>): SettlementWrite => ({ path: `/x/cases/entries/${encodeURIComponent(String(entryId))}/bill`, body, member: "payments", invalidate: caseWriteKeys(fileId) });

/** An insurer's claims settled: what it paid under `payments`; the claims go stale after it. */
export const caseClaimsSettlement = (insurerId: EntityId, entryIds: EntityId[]): SettlementWrite => ({ path: CLAIMS_SETTLE_PATH, body: { insurerId, entryIds }, member: "payments", invalidate: CLAIMS_SETTLED_KEYS });
