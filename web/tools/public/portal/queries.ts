import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { datedText, numberOrText, rialText } from "@/frame/api/answerShapes";
import { linkPath, publicFetch, publicRead, segment } from "@/tools/public/client";

/** GET /portal/v1/{t}: the business and whether it takes payments online. */
export const portalInfoSchema = z.object({ name: z.string(), onlinePayment: z.boolean() });
export type PortalInfo = z.infer<typeof portalInfoSchema>;

/** GET /portal/v1/{t}/me: the logged-in person; a positive balance is owed to the business. */
export const portalMeSchema = z.object({ name: z.string(), balance: rialText, isCustomer: z.boolean(), points: z.number().int() });
export type PortalMe = z.infer<typeof portalMeSchema>;

/** A row of GET /portal/v1/{t}/invoices. */
export const portalInvoiceSchema = z.object({
  id: z.string(),
  type: z.string(),
  number: numberOrText,
  date: datedText,
  total: rialText,
  remaining: rialText,
  publicToken: z.string().nullable(),
  fulfillment: z.string().nullable(),
  trackingCode: z.string().nullable(),
});
export type PortalInvoice = z.infer<typeof portalInvoiceSchema>;

/** A row of GET /portal/v1/{t}/statement. */
const statementRowSchema = z.object({ date: datedText, description: z.string(), debit: rialText, credit: rialText, balance: rialText });
/** A row of GET /portal/v1/{t}/cheques. */
const chequeRowSchema = z.object({ id: z.string(), number: z.string(), dueDate: datedText, amount: rialText, status: z.string() });

/**
 * The keys of the portal's reads. Everything read with a login starts with
 * `loggedIn(t)`, so a logout drops it all.
 */
export const portalKeys = {
  info: (t: string) => ["portal-info", t] as const,
  loggedIn: (t: string) => ["portal", t] as const,
  me: (t: string, token: string) => ["portal", t, "me", token] as const,
  list: (t: string, name: PortalList, token: string) => ["portal", t, name, token] as const,
};

/** The lists of the portal's tabs. */
export type PortalList = "invoices" | "statement" | "cheques";

export const portalInfoQuery = (t: string) =>
  queryOptions({ queryKey: portalKeys.info(t), queryFn: () => publicRead(portalInfoSchema, linkPath`/portal/v1/${t}`) });

/** The logged-in person; a refused login fails with the service's 401. */
export const portalMeQuery = (t: string, token: string) =>
  queryOptions({ queryKey: portalKeys.me(t, token), queryFn: () => publicRead(portalMeSchema, linkPath`/portal/v1/${t}/me`, { token }) });

const rowSchemas = { invoices: portalInvoiceSchema, statement: statementRowSchema, cheques: chequeRowSchema };
export type PortalRow<N extends PortalList> = z.infer<(typeof rowSchemas)[N]>;

/** A tab's list, read through its row's schema. */
export const portalListQuery = <N extends PortalList>(t: string, name: N, token: string) =>
  queryOptions({
    queryKey: portalKeys.list(t, name, token),
    queryFn: () => publicRead(z.array(rowSchemas[name]), linkPath`/portal/v1/${t}/${name}`, { token }) as Promise<PortalRow<N>[]>,
  });

/** POST /portal/v1/{t}/otp/request: a code texted to the mobile a customer or supplier signs in with. */
export async function requestPortalCode(t: string, mobile: string): Promise<void> {
  await publicFetch(`/portal/v1/${segment(t)}/otp/request`, { method: "POST", body: { mobile } });
}

const portalLoginSchema = z.object({ token: z.string().min(1) });

/** POST /portal/v1/{t}/otp/verify: the texted code checked; answers the portal's session token. */
export const verifyPortalCode = (t: string, mobile: string, code: string) =>
  publicRead(portalLoginSchema, linkPath`/portal/v1/${t}/otp/verify`, { method: "POST", body: { mobile, code } });

const portalPayStartSchema = z.object({ payUrl: z.string() });

/** POST /portal/v1/{t}/pay: an invoice's payment (or the balance's, for null) begun; answers the gateway's address. */
export const startPortalPayment = (t: string, token: string, invoiceId: string | null) =>
  publicRead(portalPayStartSchema, linkPath`/portal/v1/${t}/pay`, { method: "POST", token, body: { invoiceId } });
