import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { INSURERS_KEY, pendingKey } from "./shared";
import type { PendingPrescription, PharmacyInsurer } from "./shared";
import type { EntityId } from "@/shared/vocabulary";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";

/** The service's totals of a prescription: all of it, the insurer's share and the patient's. */
export interface PrescriptionPreview {
  total: string;
  insurer: string;
  patient: string;
  coverBp: number;
}

/** The answer of a package's tracking check. */
export interface PackageCheck {
  uid: string;
  result: "authentic" | "suspicious" | "used" | "unknown" | string;
  label: string;
  message: string;
}

/** A prescription as the insurer's service holds it: the doctor, and each line's drug when it is one of our items. */
export interface EPrescription {
  doctor: string;
  lines: Array<{ item: { id: EntityId; name: string; insured: boolean } | null; qty: number | string }>;
}

const pharmacyInsurerSchema = wireRecord<PharmacyInsurer>({
  personId: entityId,
  name: z.string(),
  code: z.string(),
  coverBp: z.number(),
  isActive: z.boolean(),
  pendingCount: z.number(),
  pending: rialText,
});

/** GET /darookhane/insurers. */
export const insurersQuery = () => queryOptions({ queryKey: INSURERS_KEY, queryFn: () => apiRead(wireList(pharmacyInsurerSchema), "/darookhane/insurers") });

const pendingSchema = wireRecord<PendingPrescription>({ id: entityId, total: rialText, insurerShare: rialText });

/** GET the prescriptions of one insurer still waiting to be claimed. */
export const pendingPrescriptionsQuery = (insurerId: EntityId) =>
  queryOptions({
    queryKey: pendingKey(insurerId),
    queryFn: () => apiRead(wireList(pendingSchema), "/darookhane/prescriptions", { query: { insurerId, status: "pending" } }),
  });

const previewSchema = wireRecord<PrescriptionPreview>({ total: rialText, insurer: rialText, patient: rialText, coverBp: z.number() });

/** POST /darookhane/prescriptions/preview: the totals of a prescription as typed so far. Only reads. */
export const prescriptionPreviewQuery = (request: object) =>
  queryOptions({
    queryKey: ["rx-preview", JSON.stringify(request)],
    queryFn: () => apiRead(previewSchema, "/darookhane/prescriptions/preview", { method: "POST", body: request }),
  });

/** POST /darookhane/verify: a package's tracking code checked with the authority (a question; nothing is stored here). */
export const verifyPackage = (uid: string) => apiRequest<PackageCheck>("/darookhane/verify", { method: "POST", body: { uid } });

/** POST /darookhane/eprescription: the electronic prescription fetched by the patient's national code and its code. */
export const fetchEPrescription = (body: { nationalCode: string; code: string }) => apiRequest<EPrescription>("/darookhane/eprescription", { method: "POST", body });

/** A prescription dispensed: the patient and insurer when given, its code and doctor, the drugs and counts, and the packages checked authentic. */
export type PrescriptionBody = {
  personId: EntityId | null;
  insurerId: string | null;
  eCode: string;
  doctor: string;
  lines: { itemId: EntityId; qty: string }[];
  uids: string[];
};

/** POST /darookhane/prescriptions, sent with the patient's share's payment lines under one key. */
export const prescriptionRequest = (body: PrescriptionBody): MoneyRequest => ({ path: "/darookhane/prescriptions", body });

/** What a dispensed prescription makes stale: the insurers' figures and every insurer's pending list. */
export const PRESCRIPTION_WRITE_KEYS = [INSURERS_KEY, ["pharmacy-pending"]];

/** A settlement with an insurer, sent with its payment lines: the insurer and the prescriptions it pays (what it holds back is the deduction). */
export const claimSettlementRequest = (insurerId: EntityId, prescriptionIds: EntityId[]) => ({
  path: "/darookhane/claims/settle",
  body: { insurerId, prescriptionIds },
});

/** An insurer as this pharmacy deals with it: the person, its code, the share it covers (basis points) and whether it is in use. */
export interface InsurerBody {
  personId: EntityId;
  code: string;
  coverBp: number;
  isActive: boolean;
}

/** PUT /darookhane/insurers: the insurer, added or changed. */
export async function saveInsurer(qc: QueryClient, body: InsurerBody): Promise<void> {
  await apiRequest("/darookhane/insurers", { method: "PUT", body });
  await invalidateAfterWrite(qc, INSURERS_KEY);
}

/** `prescriptionRequest` settled, its payment lines under `payments`; `PRESCRIPTION_WRITE_KEYS` and the dashboard go stale after it. */
export const prescriptionSettlement = (body: PrescriptionBody): SettlementWrite => ({ ...prescriptionRequest(body), member: "payments", invalidate: PRESCRIPTION_WRITE_KEYS });

/** The insurer's claims settled: the payment lines under `payments`; the insurers and its pending list go stale after it. */
export const insurerClaimsSettlement = (insurerId: EntityId, prescriptionIds: EntityId[]): SettlementWrite => ({
  ...claimSettlementRequest(insurerId, prescriptionIds),
  member: "payments",
  invalidate: [INSURERS_KEY, pendingKey(insurerId)],
});
