import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { KAFSH_MODELS_KEY } from "./SizesPage";
import type { ShoeModel } from "./model";

/** GET /kafsh/models, kept as sent; the page reads its members. */
export const kafshModelsQuery = () => queryOptions({ queryKey: KAFSH_MODELS_KEY, queryFn: () => apiRead(wireList(wireRecord<ShoeModel>({})), "/kafsh/models") });
