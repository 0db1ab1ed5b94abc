import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { FRUITS_KEY } from "./JuicePage";
import type { JuiceFruit } from "./JuicePage";

/** GET /abmive/fruits, kept as sent; the page reads its members. */
export const fruitsQuery = () => queryOptions({ queryKey: FRUITS_KEY, queryFn: () => apiRead(wireList(wireRecord<JuiceFruit>({})), "/abmive/fruits") });
