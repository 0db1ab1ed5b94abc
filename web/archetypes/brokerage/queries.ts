import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import { CONSIGN_KEY, DEALS_KEY, type CommissionInvoice, type Consignment, type Deal } from "./model";

const optionalText = z.string().nullable().optional();

/** A commission invoice as a deal carries it: its number is drawn, its amounts read leniently. */
const commissionInvoiceSchema = wireRecord<CommissionInvoice>({
  id: entityId,
  number: textOrNumber,
  total: optionalText,
  paidAmount: optionalText,
  status: optionalText,
});

/** A deal row: number, title and both parties are drawn into sentences, so they must be there. */
const dealSchema = wireRecord<Deal>({
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  kind: z.string(),
  trackingCode: optionalText,
  seller: z.string(),
  buyer: z.string(),
  value: optionalText,
  deposit: optionalText,
  rent: optionalText,
  status: z.string(),
  sellerFee: optionalText,
  buyerFee: optionalText,
  sellerInvoice: commissionInvoiceSchema.nullable().optional(),
  buyerInvoice: commissionInvoiceSchema.nullable().optional(),
  agent: optionalText,
  agentShare: optionalText,
});

/** A consignment row: the consignor is named in the payout's title, the buyer beside a sale. */
const consignmentSchema = wireRecord<Consignment>({
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  serial: optionalText,
  consignor: z.string(),
  askPrice: optionalText,
  minPrice: optionalText,
  status: z.string(),
  soldPrice: optionalText,
  buyer: optionalText,
  fee: optionalText,
  due: optionalText,
});

/** The keys of the two lists; `[DEALS_KEY]` / `[CONSIGN_KEY]` reach every status. */
export const brokerageKeys = {
  deals: (status: string) => [DEALS_KEY, status] as const,
  consignments: (status: string) => [CONSIGN_KEY, status] as const,
};

/** GET /x/brokerage/deals of one status ("" for all, still sent). */
export const dealsQuery = (status: string) =>
  queryOptions({
    queryKey: brokerageKeys.deals(status),
    queryFn: () => apiRead(wireList(dealSchema), "/x/brokerage/deals", { query: { status } }),
  });

/** GET /x/brokerage/consignments of one status ("" for all, still sent). */
export const consignmentsQuery = (status: string) =>
  queryOptions({
    queryKey: brokerageKeys.consignments(status),
    queryFn: () => apiRead(wireList(consignmentSchema), "/x/brokerage/consignments", { query: { status } }),
  });
