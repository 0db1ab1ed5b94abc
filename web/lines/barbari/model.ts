import { brokerageEngine } from "@/framework/engines";
import type { BadgeTone } from "@/frame/ui";

export type FreightTerms = "prepaid" | "postpaid";
export type WaybillStatus = "issued" | "delivered" | "cancelled";
export type DriverSettleKind = "pay" | "receive" | "advance";

export const FREIGHT_TERMS: readonly FreightTerms[] = ["prepaid", "postpaid"];
export const FREIGHT_TERMS_LABEL: Readonly<Record<FreightTerms, string>> = {
  prepaid: "پیش‌کرایه (فرستنده)",
  postpaid: "پس‌کرایه (گیرنده به راننده)",
};
export const WAYBILL_STATUS: Readonly<Record<WaybillStatus, { label: string; tone: BadgeTone }>> = {
  issued: { label: "در راه", tone: "blue" },
  delivered: { label: "تحویل شد", tone: "green" },
  cancelled: { label: "باطل", tone: "neutral" },
};
export const SETTLE_KIND_LABEL: Readonly<Record<DriverSettleKind, string>> = {
  pay: "پرداخت طلب",
  receive: "دریافت بدهی",
  advance: "علی‌الحساب",
};

export const WAYBILLS_KEY = "waybills";
export const DRIVERS_KEY = ["barbari-drivers"] as const;

export interface Waybill {
  id: string;
  number: string | number;
  date: string;
  origin: string;
  destination: string;
  sender: string;
  receiverName: string;
  cargo: string;
  weightKg: number;
  packages: number;
  driver: string;
  truckPlate: string;
  freight: string;
  terms: FreightTerms;
  commission: string;
  status: WaybillStatus;
}

export interface FreightDriver {
  id: string;
  name: string;
  mobile: string | null;
  balance: string;
  inTransit: number;
  monthLoads: number;
  monthFreight: string;
  monthCommission: string;
}

/** The first word of the terms' label, as the list shows it. */
export function termsShort(terms: FreightTerms): string {
  return (FREIGHT_TERMS_LABEL[terms] ?? String(terms)).split(" ")[0];
}

/**
 * The office's commission and the driver's share of a freight by the agency
 * split; null (no summary) for a freight not above 0, no rate, or a rate the
 * split refuses.
 */
export function freightSplit(
  freight: bigint | null,
  commissionBp: number | null,
): { commission: bigint; driverShare: bigint } | null {
  if (freight === null || freight <= 0n || commissionBp === null) return null;
  try {
    const split = brokerageEngine.agencySplit(freight, commissionBp);
    return { commission: split.commission, driverShare: split.agentShare };
  } catch {
    return null;
  }
}
