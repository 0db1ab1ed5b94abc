import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { AiInfo } from "./AiPage";

export const AI_KEY = ["ai"] as const;
export const aiQuery = () =>
  queryOptions({ queryKey: AI_KEY, queryFn: () => apiRead(wireRecord<AiInfo>({}), "/ai") });
