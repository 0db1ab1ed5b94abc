import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";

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
