import type { BadgeTone } from "@/frame/ui";
import { isValidNationalId, typedDigits } from "@/framework/value";

/** An IMEI as typed: Persian and Arabic digits folded, every other character dropped. */
export function imeiDigits(text: string): string {
  return typedDigits(text);
}

/** Fifteen digits whose Luhn sum (every second digit doubled, 9 taken off above 9) is a multiple of 10. */
export function isValidImei(text: string): boolean {
  const digits = imeiDigits(text);
  if (digits.length !== 15) return false;
  let sum = 0;
  for (let i = 0; i < 15; i++) {
    let d = Number(digits[i]);
    if (i % 2 === 1) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  return sum % 10 === 0;
}

/** A national code as typed, folded to its digits, then checked. */
export const nationalDigits = (text: string) => typedDigits(text);
export const isValidNationalCode = (text: string) => isValidNationalId(nationalDigits(text));

export type PhoneStatus = "in-stock" | "sold" | "returned" | "defective" | "transferred";
export type Registry = "registered" | "not-registered" | "unknown";
export type Grade = "A" | "B" | "C";
export type DocKind = "id-card" | "invoice" | "box" | "other";

export const PHONE_STATUSES: readonly PhoneStatus[] = ["in-stock", "sold", "returned", "defective", "transferred"];
export const PHONE_STATUS_LABEL: Readonly<Record<PhoneStatus, string>> = {
  "in-stock": "در انبار",
  sold: "فروخته",
  returned: "مرجوعی",
  defective: "معیوب",
  transferred: "منتقل",
};

export const REGISTRY: Readonly<Record<Registry, { label: string; tone: BadgeTone }>> = {
  registered: { label: "رجیستر شده", tone: "green" },
  "not-registered": { label: "رجیستر نشده", tone: "red" },
  unknown: { label: "استعلام نشده", tone: "neutral" },
};

export const GRADES: readonly Grade[] = ["A", "B", "C"];
export const GRADE_LABEL: Readonly<Record<Grade, string>> = {
  A: "A — در حد نو",
  B: "B — خط و خش جزئی",
  C: "C — آسیب ظاهری",
};

export const DOC_KINDS: readonly DocKind[] = ["id-card", "invoice", "box", "other"];
export const DOC_LABEL: Readonly<Record<DocKind, string>> = {
  "id-card": "کارت ملی",
  invoice: "فاکتور خرید",
  box: "جعبه",
  other: "سایر",
};

/** The media types a document may have: only these are taken, and only these are opened in a window. */
export const DOC_TYPES = ["image/jpeg", "image/png", "image/webp", "application/pdf"] as const;
export const DOC_MAX_BYTES = 3 * 1024 * 1024;

/** The document's media type when it is one a window may show, else null. */
export function shownDocType(type: string): string | null {
  const base = type.split(";")[0].trim().toLowerCase();
  return (DOC_TYPES as readonly string[]).includes(base) ? base : null;
}

export interface PhoneUnit {
  serialId: string;
  imei: string;
  item: { name: string } | null;
  model: string;
  condition: string;
  grade: Grade | null;
  battery: number | null;
  status: PhoneStatus;
  flagged: boolean;
  flagNote: string;
  registry: Registry;
  warrantyUntil: string | null;
}

export interface UsedPhonePurchase {
  id: string;
  createdAt: string;
  person: { displayName: string };
  nationalCode: string;
  device: { model: string; grade: Grade; battery: number | null; imei: string };
  price: string;
  docs: { id: string; kind: DocKind }[];
}

export const DEVICES_KEY = "mobile-devices";
export const USED_KEY = ["used-phones"];
