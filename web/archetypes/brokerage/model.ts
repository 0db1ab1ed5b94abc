import type { BasisPoints } from "@/framework/value";
import type { ConsignStatus, DealKind, DealStatus } from "@/framework/engines";
import type { EntityId, InvoiceStatus } from "@/shared/vocabulary";

/** A commission invoice issued for one side when the deal was signed. */
export interface CommissionInvoice {
  id: EntityId;
  number: string;
  total: string;
  paidAmount: string;
  status: InvoiceStatus;
}

/** A row of GET /x/brokerage/deals. */
export interface Deal {
  id: EntityId;
  number: string;
  title: string;
  kind: DealKind;
  trackingCode: string;
  seller: string;
  buyer: string;
  value: string;
  deposit: string;
  rent: string;
  status: DealStatus;
  sellerFee: string;
  buyerFee: string;
  sellerInvoice: CommissionInvoice | null;
  buyerInvoice: CommissionInvoice | null;
  agent: string;
  agentShare: string;
}

/** Body of POST /x/brokerage/deals. */
export interface DealRequest {
  kind: DealKind;
  title: string;
  sellerId: EntityId;
  buyerId: EntityId;
  itemId: EntityId;
  value: string;
  rent: string;
  deposit: string;
  sellerBp: BasisPoints;
  buyerBp: BasisPoints;
  agentId: EntityId | null;
  agentShareBp: BasisPoints;
}

/** A row of GET /x/brokerage/consignments. */
export interface Consignment {
  id: EntityId;
  number: string;
  title: string;
  serial: string;
  consignor: string;
  askPrice: string;
  minPrice: string;
  status: ConsignStatus;
  soldPrice?: string | null;
  buyer?: string | null;
  fee?: string | null;
  due?: string | null;
}

/** Body of POST /x/brokerage/consignments. */
export interface ConsignmentRequest {
  consignorId: EntityId;
  title: string;
  serial: string;
  askPrice: string;
  minPrice: string;
  fixedFee: string;
  commissionBp: BasisPoints;
}

/** Cache keys of the two lists; the status filter is appended. */
export const DEALS_KEY = "deals";
export const CONSIGN_KEY = "consign";

/** The names of the two parties of a deal of this kind. */
export function sideLabels(kind: DealKind | string): { first: string; second: string } {
  return kind === "rent" ? { first: "موجر", second: "مستأجر" } : { first: "فروشنده", second: "خریدار" };
}
