import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

/** One publisher's consignment stock. */
export interface PublisherConsignment {
  id: string;
  name: string;
  remaining: number;
  dueQty: number;
  /** Decimal text of rials; one the page cannot read (null among them) is shown as an error in its block. */
  dueAmount: string | null;
  overdue: number;
  lines: Array<{
    intakeId: string;
    isbn: string;
    title: string;
    received: number;
    returned: number;
    sold: number;
    settled: number;
    remaining: number;
    returnBy: string | null;
  }>;
}

export const KETAB_CONSIGN_KEY = ["ketab-consign"] as const;

const consignedBookSchema = wireRecord<PublisherConsignment["lines"][number]>({
  intakeId: entityId,
  isbn: z.string(),
  title: z.string(),
  received: z.number(),
  returned: z.number(),
  sold: z.number(),
  settled: z.number(),
  remaining: z.number(),
  returnBy: z.string().nullable(),
});

const publisherConsignmentSchema = wireRecord<PublisherConsignment>({
  id: entityId,
  name: z.string(),
  remaining: z.number(),
  dueQty: z.number(),
  // Read by the page itself: an amount it cannot read is an error in that publisher's block alone.
  dueAmount: z.string().nullable(),
  overdue: z.number(),
  lines: wireList(consignedBookSchema),
});

/** GET /ketab/consignments: each publisher's consignment stock, what is sold and owed, and its books. */
export const ketabConsignQuery = () => queryOptions({ queryKey: KETAB_CONSIGN_KEY, queryFn: () => apiRead(wireList(publisherConsignmentSchema), "/ketab/consignments") });

/** Marks the consignments stale after a write on the intakes. */
export const consignmentsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, KETAB_CONSIGN_KEY);

/** POST /ketab/intakes: books received from a publisher, bought (settled) or on consignment (sent with its key alone). */
export const bookIntakeRequest = (body: Record<string, unknown> & { publisherId: string; consignment: boolean; lines: unknown[] }): MoneyRequest => ({
  path: "/ketab/intakes",
  body,
});

/** POST /ketab/intakes/{id}/return: what is left of a consigned intake given back; the answer counts the books. */
export const returnIntake = (intakeId: string) => apiRequest<{ qty?: number }>(`/ketab/intakes/${intakeId}/return`, { method: "POST" });

/** The settlement path of a publisher's sold consigned books (POST, settled). */
export const publisherSettlePath = (publisherId: string) => `/ketab/publishers/${publisherId}/settle`;

/** What the catalogue knows of an ISBN: the book's name, author and cover price, when it has it. */
export interface IsbnAnswer {
  isbn: string;
  item?: { name: string; author?: string | null; coverPrice?: string | null } | null;
}

/** GET /ketab/isbn: a scanned ISBN looked up in the catalogue. */
export const lookupIsbn = (typed: string) => apiRequest<IsbnAnswer>("/ketab/isbn", { query: { q: typed } });

/** `bookIntakeRequest` settled, its payment lines under `payments`; `[KETAB_CONSIGN_KEY]` and the dashboard go stale after it. */
export const bookIntakeSettlement = (body: Record<string, unknown> & { publisherId: string; consignment: boolean; lines: unknown[] }): SettlementWrite => ({ ...bookIntakeRequest(body), member: "payments", invalidate: [KETAB_CONSIGN_KEY] });

/** The consignment publisher paid, settled: the lines under `payments`; the consignments go stale after it. */
export const publisherSettlement = (publisherId: string): SettlementWrite => ({ path: publisherSettlePath(publisherId), body: {}, member: "payments", invalidate: [KETAB_CONSIGN_KEY] });
