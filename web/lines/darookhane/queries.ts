import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { INSURERS_KEY, pendingKey } from "./shared";
import type { PendingPrescription, PharmacyInsurer } from "./shared";
import type { EntityId } from "@/shared/vocabulary";
import type { PrescriptionPreview } from "./RxPage";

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
