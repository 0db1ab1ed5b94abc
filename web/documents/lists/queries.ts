import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";

/** The answer of GET /ai, as far as the document lists read it. */
export interface AssistantInfo {
  enabled: boolean;
  features?: { ocr?: boolean };
}

const infoSchema = wireRecord<AssistantInfo>({
  enabled: z.boolean(),
  features: z.object({ ocr: z.boolean().optional() }).passthrough().nullable().optional(),
});

export const assistantInfoKey = ["ai-info"] as const;

/** Whether the service's assistant is on, and what it can do. */
export const assistantInfoQuery = () => queryOptions({ queryKey: assistantInfoKey, queryFn: () => apiRead(infoSchema, "/ai") });
