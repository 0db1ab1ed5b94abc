import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";

/** What the customer page and an invoice's credit dialog read of a customer. */
export interface CustomerSummary {
  points: number;
  pointsValue: string;
  wallet: string;
  gifts: { id: string; code: string; balance: string }[];
  survey: { avg: number | null };
  history: { id: string; description: string; points: number }[];
}

/** A wallet, gift-card or points credit spent on an invoice. */
export interface CustomerCredit {
  id: string;
  method: "wallet" | "gift" | "points";
  points?: number | null;
  amount: string;
  status: string;
}

const customerSchema = wireRecord<CustomerSummary>({ wallet: rialText, points: z.number(), pointsValue: rialText });
const creditListSchema = wireList(
  wireRecord<CustomerCredit>({ id: entityId, method: z.string(), points: z.number().nullable().optional(), amount: rialText, status: z.string() }),
);

/** The keys of a customer's credit: the customer's wallet and points, and the credits spent on one invoice. */
export const customerKeys = {
  customer: (personId: string | null) => ["crm-customer", personId] as const,
  invoiceCredits: (invoiceId: string) => ["invoice-credits", invoiceId] as const,
};

/** One customer's wallet, points, gift cards and history. */
export const customerQuery = (personId: string | null) =>
  queryOptions({ queryKey: customerKeys.customer(personId), queryFn: () => apiRead(customerSchema, `/crm/customers/${personId}`) });

/** The credits spent on one invoice. */
export const invoiceCreditsQuery = (invoiceId: string) =>
  queryOptions({
    queryKey: customerKeys.invoiceCredits(invoiceId),
    queryFn: () => apiRead(creditListSchema, `/crm/invoices/${invoiceId}/credits`),
  });
