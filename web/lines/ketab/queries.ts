import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { KETAB_CONSIGN_KEY } from "./BooksPage";
import type { PublisherConsignment } from "./BooksPage";

/** GET /ketab/consignments, kept as sent; the page reads its members. */
export const ketabConsignQuery = () => queryOptions({ queryKey: KETAB_CONSIGN_KEY, queryFn: () => apiRead(wireList(wireRecord<PublisherConsignment>({})), "/ketab/consignments") });
