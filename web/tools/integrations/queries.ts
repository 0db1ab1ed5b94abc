import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ApiKey, Webhook } from "./DevelopersPage";
import type { ConnectionWithOptions } from "./ConnectionPage";
import { CONNECTIONS_KEY } from "./IntegrationsPage";

export const KEYS = ["integrations", "api-keys"] as const;
export const keysQuery = () =>
  queryOptions({ queryKey: KEYS, queryFn: () => apiRead(wireList(wireRecord<ApiKey>({ id: entityId })), "/integrations/api-keys") });

export const HOOKS = ["integrations", "webhooks"] as const;
export const hooksQuery = () =>
  queryOptions({ queryKey: HOOKS, queryFn: () => apiRead(wireList(wireRecord<Webhook>({ id: entityId })), "/integrations/webhooks") });

export const connectionsQuery = () =>
  queryOptions({ queryKey: CONNECTIONS_KEY, queryFn: () => apiRead(wireList(wireRecord<ConnectionWithOptions>({})), "/integrations/connections") });
