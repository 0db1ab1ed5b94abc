import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { TyreRow } from "./TiresPage";

/** The tyres of one size search. */
export const tiresKey = (text: string) => ["lastik-tires", text] as const;

export const tiresQuery = (size: string) =>
  queryOptions({
    queryKey: tiresKey(size),
    queryFn: () => apiRead(wireList(wireRecord<TyreRow>({})), "/lastik/tires", { query: size ? { size } : {} }),
  });
