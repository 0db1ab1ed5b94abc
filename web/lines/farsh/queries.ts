import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { Rug } from "./RugsPage";
import { RUGS_KEY } from "./shared";
import type { RugWash } from "./WashPage";
import { RUG_WASHES_KEY } from "./shared";

/** GET /farsh/rugs, kept as sent; the page reads its members. */
export const rugsQuery = () => queryOptions({ queryKey: RUGS_KEY, queryFn: () => apiRead(wireList(wireRecord<Rug>({})), "/farsh/rugs") });

/** GET /farsh/washes, kept as sent; the page reads its members. */
export const rugWashesQuery = () => queryOptions({ queryKey: RUG_WASHES_KEY, queryFn: () => apiRead(wireList(wireRecord<RugWash>({})), "/farsh/washes") });
