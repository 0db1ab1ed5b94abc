import { bpToPercentText, toPersianDecimal } from "@/framework/value";
import type { EntityId } from "@/shared/lookups";

/** The insurer kinds, in the order the select offers them. */
export const INSURER_KINDS: ReadonlyArray<{ value: string; label: string }> = [
  { value: "tamin", label: "تأمین اجتماعی" },
  { value: "salamat", label: "سلامت" },
  { value: "armed", label: "نیروهای مسلح" },
  { value: "other", label: "سایر" },
];

/** Whether a kind is one of the list's (one outside it is a code, drawn as one). */
export const insurerKindKnown = (code: string) => INSURER_KINDS.some((k) => k.value === code);

/** The label of an insurer kind; a code outside the list shows unchanged. */
export const insurerKindLabel = (code: string) => INSURER_KINDS.find((k) => k.value === code)?.label ?? code;

/** An insurer of the pharmacy, with what it still owes for dispensed prescriptions. */
export interface PharmacyInsurer {
  personId: EntityId;
  name: string;
  code: string;
  coverBp: number;
  isActive: boolean;
  pendingCount: number;
  pending: string;
}

/** A prescription sent to an insurer and not yet settled. */
export interface PendingPrescription {
  id: EntityId;
  number: number | string;
  createdAt: string;
  patient: string;
  eCode: string;
  total: string;
  insurerShare: string;
}

export const INSURERS_KEY = ["pharmacy-insurers"] as const;
export const pendingKey = (insurerId: EntityId) => ["pharmacy-pending", insurerId] as const;

/** A cover rate as the pages show it: "۷۰٪", "۶۲٫۵٪". */
export const coverText = (bp: number) => `${toPersianDecimal(bpToPercentText(bp))}٪`;
