import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { datedText, numberOrText, rialText } from "@/frame/api/answerShapes";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { AiAnomaly, AiForecast, AiInfo } from "./AiPage";

export const AI_KEY = ["ai"] as const;

/** The keys of the assistant's reads; all start with `AI_KEY`. */
export const aiKeys = {
  info: AI_KEY,
  forecast: [...AI_KEY, "forecast"] as const,
  anomalies: [...AI_KEY, "anomalies"] as const,
  digest: [...AI_KEY, "digest"] as const,
};

const aiInfoSchema = wireRecord<AiInfo>({
  provider: z.string(),
  enabled: z.boolean(),
  digest: wireRecord({ enabled: z.boolean(), hour: z.number(), mobiles: z.array(z.string()) }),
});

export const aiQuery = () =>
  queryOptions({ queryKey: aiKeys.info, queryFn: () => apiRead(aiInfoSchema, "/ai") });

/** GET /ai/forecast: the sales and cash of the days ahead, and the items about to run out. */
const forecastSchema = wireRecord<AiForecast>({
  basedOnDays: z.number(),
  sales: z.array(z.object({ date: datedText, amount: rialText }).passthrough()),
  trendPerDay: z.number(),
  cash: z
    .object({
      opening: rialText,
      avgDaily: rialText,
      firstNegative: datedText.nullable().optional(),
      minBalance: rialText,
      series: z.array(z.object({ date: datedText, balance: rialText, events: z.array(z.string()).nullish() }).passthrough()),
    })
    .passthrough(),
  stockouts: z.array(z.object({ id: z.string(), name: z.string(), stock: numberOrText, days: z.number() }).passthrough()),
});

export const aiForecastQuery = () => queryOptions({ queryKey: aiKeys.forecast, queryFn: () => apiRead(forecastSchema, "/ai/forecast") });

/** GET /ai/anomalies: today's warnings. */
const anomaliesSchema = wireList(wireRecord<AiAnomaly>({ severity: z.string(), title: z.string(), detail: z.string() }));

export const aiAnomaliesQuery = () => queryOptions({ queryKey: aiKeys.anomalies, queryFn: () => apiRead(anomaliesSchema, "/ai/anomalies") });

/** GET /ai/digest: the manager's daily summary. */
const digestSchema = z.object({ polished: z.string() }).passthrough();

export const aiDigestQuery = () => queryOptions({ queryKey: aiKeys.digest, queryFn: () => apiRead(digestSchema, "/ai/digest") });
