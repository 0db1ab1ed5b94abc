import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { ATTARI_BLENDS_KEY, type Blend } from "./model";

/** GET /attari/blends, kept as sent; the page reads its members. */
export const attariBlendsQuery = () => queryOptions({ queryKey: ATTARI_BLENDS_KEY, queryFn: () => apiRead(wireList(wireRecord<Blend>({})), "/attari/blends") });
