import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { datedText, instantText, numberOrText, quantityText, rialText } from "@/frame/api/answerShapes";
import type { Invoice } from "@/shared/vocabulary";
import type { PrintBusiness } from "@/documents/print";
import { linkPath, plainFetch, publicRead, segment, surveyFetch, surveyRead } from "@/tools/public/client";

/** GET /pay/v1/{t}: the link's amount, parties and state. */
export const payLinkSchema = z.object({
  status: z.string(),
  amount: rialText,
  business: z.string(),
  person: z.string(),
  description: z.string(),
  refId: z.string().nullable(),
  paidAt: instantText.nullable(),
});
export type PayLink = z.infer<typeof payLinkSchema>;

/** GET /public/survey/{t}: the business's name and whether the survey was answered. */
export const publicSurveySchema = z.object({ store: z.string(), answered: z.boolean() });
export type PublicSurvey = z.infer<typeof publicSurveySchema>;

export const ESTIMATE_NOT_FOUND = "برآورد یافت نشد یا پیوند نامعتبر است";
/** GET /estimate/v1/{t}?k=: the estimate as the customer sees it. */
export const publicEstimateSchema = z.object({
  business: z.string(),
  job: z.object({ subject: z.string(), number: numberOrText, problem: z.string().nullish() }),
  lines: z.array(z.object({ description: z.string(), qty: quantityText, unitPrice: rialText })),
  parts: rialText,
  labor: rialText,
  total: rialText,
  status: z.string(),
});
export type PublicEstimate = z.infer<typeof publicEstimateSchema>;

export const INVOICE_NOT_FOUND = "فاکتور یافت نشد یا لینک نامعتبر است";

const optionalText = z.string().nullish();

/**
 * GET /public/invoices/{t}/{k}: the invoice with its business, as the printed
 * A4 invoice reads them (members it does not print are not kept).
 */
export const publicInvoiceSchema = z.object({
  type: z.string(),
  number: numberOrText,
  date: datedText,
  person: z
    .object({
      displayName: z.string(),
      economicCode: optionalText,
      nationalId: optionalText,
      address: optionalText,
      postalCode: optionalText,
    })
    .nullish(),
  lines: z.array(
    z.object({
      id: numberOrText,
      row: numberOrText,
      item: z.object({ taxId: optionalText }).nullish(),
      description: z.string(),
      unitName: z.string(),
      qty: quantityText,
      unitPrice: rialText,
      discount: rialText,
      taxAmount: rialText,
      lineTotal: rialText,
    }),
  ),
  subtotal: rialText,
  lineDiscount: rialText,
  discount: rialText,
  taxTotal: rialText,
  total: rialText,
  notes: optionalText,
  business: z.object({
    name: z.string(),
    legalName: optionalText,
    economicCode: optionalText,
    nationalId: optionalText,
    phone: optionalText,
    address: optionalText,
    regional: z.object({ locale: z.string(), calendar: z.string(), timeZone: z.string() }).nullish(),
  }),
});

/** The public invoice read through its schema, in the shape the print view takes. */
async function readPublicInvoice(t: string, k: string): Promise<Invoice & { business: PrintBusiness }> {
  const invoice = await publicRead(publicInvoiceSchema, linkPath`/public/invoices/${t}/${k}`);
  // Every member the A4 print reads has been checked above; the others it never touches.
  return invoice as unknown as Invoice & { business: PrintBusiness };
}

/** GET /public/sanaye-dasti/{t}/verify/{code}: the registered piece; empty members show "—". */
export const authenticityRecordSchema = z.object({
  shop: z.string(),
  title: z.string(),
  code: z.string(),
  artist: z.string(),
  craft: z.string(),
  city: z.string().nullish(),
  materials: z.string().nullish(),
  dimensions: z.string().nullish(),
  year: numberOrText.nullish(),
  registeredAt: z.union([instantText, z.literal("")]).nullish(),
});
export type AuthenticityRecord = z.infer<typeof authenticityRecordSchema>;

/** The keys of the links' reads. */
export const linkKeys = {
  pay: (t: string) => ["public-pay", t] as const,
  survey: (t: string) => ["public-survey", t] as const,
  estimate: (t: string, k: string) => ["public-estimate", t, k] as const,
  invoice: (t: string, k: string) => ["public-invoice", t, k] as const,
  verify: (t: string, code: string) => ["public-verify", t, code] as const,
};

export const payLinkQuery = (t: string) =>
  queryOptions({ queryKey: linkKeys.pay(t), queryFn: () => publicRead(payLinkSchema, linkPath`/pay/v1/${t}`) });

export const publicSurveyQuery = (t: string) =>
  queryOptions({ queryKey: linkKeys.survey(t), queryFn: () => surveyRead(publicSurveySchema, linkPath`/public/survey/${t}`) });

export const publicEstimateQuery = (t: string, k: string) =>
  queryOptions({
    queryKey: linkKeys.estimate(t, k),
    queryFn: () => publicRead(publicEstimateSchema, linkPath`/estimate/v1/${t}?k=${k}`),
  });

export const publicInvoiceQuery = (t: string, k: string) =>
  queryOptions({ queryKey: linkKeys.invoice(t, k), queryFn: () => readPublicInvoice(t, k) });

/** The piece registered under `code`. */
export const authenticityQuery = (t: string, code: string) =>
  queryOptions({
    queryKey: linkKeys.verify(t, code),
    queryFn: () => publicRead(authenticityRecordSchema, linkPath`/public/sanaye-dasti/${t}/verify/${code}`),
  });

/** The words of a decision the service did not take. */
export const DECISION_FAILED = "ثبت تصمیم ممکن نشد";

/** POST /estimate/v1/{t}: the customer approves or declines the estimate the link shows (`k` is the link's key). */
export async function decideEstimate(t: string, k: string, approve: boolean): Promise<void> {
  await plainFetch(`/estimate/v1/${segment(t)}`, DECISION_FAILED, { method: "POST", body: { k, approve } });
}

const payStartSchema = z.object({ payUrl: z.string() });

/** POST /pay/v1/{token}/start: the payment of a link begun; answers the gateway's address to go to. */
export const startLinkPayment = (token: string) => publicRead(payStartSchema, linkPath`/pay/v1/${token}/start`, { method: "POST" });

/** POST /public/survey/{t}: the customer's score (1 to 5) and comment; a refusal fails with its message. */
export async function answerSurvey(t: string, score: number, comment: string): Promise<void> {
  await surveyFetch(`/public/survey/${segment(t)}`, "POST", JSON.stringify({ score, comment }));
}
