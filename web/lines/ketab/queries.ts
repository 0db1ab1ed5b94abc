import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { KETAB_CONSIGN_KEY } from "./BooksPage";
import type { PublisherConsignment } from "./BooksPage";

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
