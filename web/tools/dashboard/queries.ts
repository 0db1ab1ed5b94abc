import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { DASHBOARD_KEY, apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { OnboardingState } from "./model";
import type { DashboardWidget } from "./model";

export const ONBOARDING_KEY = ["help", "onboarding"] as const;

/** GET /help/onboarding: the getting-started guide's steps and how many are done. */
const onboardingSchema = wireRecord<OnboardingState>({
  dismissed: z.boolean(),
  total: z.number(),
  done: z.number(),
  steps: z.array(
    z.object({ id: z.string(), title: z.string(), body: z.string(), href: z.string().nullable().optional(), done: z.boolean() }).passthrough(),
  ),
});

/** GET /dashboard: the widgets in order; each widget's data is read by its own card. */
const widgetsSchema = wireList(wireRecord<DashboardWidget>({ widget: z.string(), size: z.string().nullable().optional(), data: z.unknown() }));

export const onboardingQuery = () => queryOptions({ queryKey: ONBOARDING_KEY, queryFn: () => apiRead(onboardingSchema, "/help/onboarding") });

/** The dashboard's widgets; every write elsewhere marks this key stale. */
export const dashboardQuery = () => queryOptions({ queryKey: DASHBOARD_KEY, queryFn: () => apiRead(widgetsSchema, "/dashboard") });

/** POST /help/onboarding/dismiss: the getting-started card is not shown again; then `onboardingWritten`. */
export async function dismissOnboarding(): Promise<void> {
  await apiRequest("/help/onboarding/dismiss", { method: "POST", body: { dismissed: true } });
}

/** After the getting-started card was dismissed (or failed to be): its state goes stale. */
export const onboardingWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ONBOARDING_KEY);

/** POST /tenant/demo: sample items and invoices added to the business; answers how many of each. */
export const loadDemoData = () => apiRequest<{ items?: number; invoices?: number }>("/tenant/demo", { method: "POST" });

/** After the sample data: everything the program read may have changed. */
export const demoLoaded = (qc: QueryClient) => qc.invalidateQueries();
