import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { HOME_SETTINGS_KEY, HOME_TASKS_KEY, type HomeVisit, type HomeVisitSettings } from "./model";

/** The filters of the visit list, in the order of the key. */
export interface HomeTaskFilters {
  from: string | null;
  to: string | null;
  kind: string;
  status: string;
}

/** Every visit list starts with this key. */
export const homeTaskKeys = { all: [HOME_TASKS_KEY] as const };

/** The visits in a range of days (asked only with both ends chosen); the kind is sent only when chosen. */
export const homeTasksQuery = ({ from, to, kind, status }: HomeTaskFilters) => {
  const query: Record<string, string> = { from: from ?? "", to: to ?? "", status };
  if (kind) query.kind = kind;
  return queryOptions({
    queryKey: [HOME_TASKS_KEY, from, to, kind, status],
    queryFn: () => apiRead(wireList(wireRecord<HomeVisit>({ id: entityId })), "/khanegi/tasks", { query }),
    enabled: from !== null && to !== null,
  });
};

const capacitySchema = z.object({ delivery: z.number(), install: z.number(), service: z.number() }).passthrough();
const homeSettingsSchema = wireRecord<HomeVisitSettings>({ capacity: capacitySchema, freeInstall: z.boolean() });

/** GET /khanegi/settings: the capacity of a time window per kind, the fees. */
export const loadHomeSettings = () => apiRead(homeSettingsSchema, "/khanegi/settings");

/** The settings under their key, shared by the page and the settings form. */
export const homeSettingsQuery = () => queryOptions({ queryKey: HOME_SETTINGS_KEY, queryFn: loadHomeSettings });
