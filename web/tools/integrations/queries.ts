import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { instantText, rialText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ApiKey, Webhook, WebhookDelivery } from "./model";
import type { IntegrationsCatalog } from "./vocabulary";
import type { ConnectionWithOptions, SyncLogEntry } from "./model";
import type { ChannelRow, OAuthGrant } from "./model";

const optionalText = z.string().nullable().optional();

export const CONNECTIONS_KEY = ["integrations", "connections"] as const;
export const KEYS = ["integrations", "api-keys"] as const;
export const HOOKS = ["integrations", "webhooks"] as const;

/** The keys of the integrations' reads; all start with "integrations". */
export const integrationKeys = {
  all: ["integrations"] as const,
  connections: CONNECTIONS_KEY,
  apiKeys: KEYS,
  webhooks: HOOKS,
  catalog: ["integrations", "catalog"] as const,
  grants: ["integrations", "oauth-grants"] as const,
  channelReport: ["integrations", "channel-report"] as const,
  deliveries: (webhookId: string) => ["integrations", "deliveries", webhookId] as const,
  logs: (connectionId: string, search: string, status: string) => ["integrations", "logs", connectionId, search, status] as const,
};

/** GET /integrations/connections: every connection with its health and options. */
const connectionsSchema = wireList(
  wireRecord<ConnectionWithOptions>({
    id: entityId,
    kind: z.string(),
    name: z.string(),
    label: z.string(),
    siteUrl: optionalText,
    status: z.string(),
    lastSyncAt: optionalText,
    last24h: z
      .object({ ok: z.number().optional(), dead: z.number().optional(), error: z.number().optional() })
      .passthrough()
      .nullable()
      .optional(),
    lastError: optionalText,
    options: z.object({}).passthrough().nullable().optional(),
  }),
);

export const connectionsQuery = () => queryOptions({ queryKey: integrationKeys.connections, queryFn: () => apiRead(connectionsSchema, "/integrations/connections") });

const apiKeysSchema = wireList(
  wireRecord<ApiKey>({ id: entityId, name: z.string(), kind: z.string(), prefix: z.string(), scopes: z.array(z.string()), lastUsedAt: optionalText }),
);

export const keysQuery = () => queryOptions({ queryKey: integrationKeys.apiKeys, queryFn: () => apiRead(apiKeysSchema, "/integrations/api-keys") });

const webhooksSchema = wireList(
  wireRecord<Webhook>({ id: entityId, url: z.string(), events: z.array(z.string()), description: optionalText, isActive: z.boolean() }),
);

export const hooksQuery = () => queryOptions({ queryKey: integrationKeys.webhooks, queryFn: () => apiRead(webhooksSchema, "/integrations/webhooks") });

/** GET /integrations/catalog: the labels of the scopes and events a key or webhook can take. */
const catalogSchema = wireRecord<IntegrationsCatalog>({ scopes: z.record(z.string()), events: z.record(z.string()) });

export const catalogQuery = () => queryOptions({ queryKey: integrationKeys.catalog, queryFn: () => apiRead(catalogSchema, "/integrations/catalog") });

/** GET /integrations/oauth-grants: the outside applications this business let in. */
const grantsSchema = wireList(
  wireRecord<OAuthGrant>({
    id: entityId,
    app: z.object({ name: z.string(), website: optionalText }).passthrough(),
    scopes: z.array(z.string()),
    createdAt: instantText,
  }),
);

export const grantsQuery = () => queryOptions({ queryKey: integrationKeys.grants, queryFn: () => apiRead(grantsSchema, "/integrations/oauth-grants") });

/** GET /integrations/channel-report: the last 30 days' sales by channel. */
const channelReportSchema = wireList(wireRecord<ChannelRow>({ channel: z.string(), label: z.string(), count: z.number(), total: rialText }));

export const channelReportQuery = () =>
  queryOptions({ queryKey: integrationKeys.channelReport, queryFn: () => apiRead(channelReportSchema, "/integrations/channel-report") });

const deliveriesSchema = wireList(
  wireRecord<WebhookDelivery>({
    id: entityId,
    createdAt: instantText,
    event: z.string(),
    responseStatus: z.number().nullable().optional(),
    attempts: z.number(),
    status: z.string(),
  }),
);

/** A webhook's latest deliveries. */
export const deliveriesQuery = (webhookId: string) =>
  queryOptions({
    queryKey: integrationKeys.deliveries(webhookId),
    queryFn: () => apiRead(deliveriesSchema, `/integrations/webhooks/${encodeURIComponent(webhookId)}/deliveries`),
  });

const logsSchema = wireList(
  wireRecord<SyncLogEntry>({
    id: entityId,
    createdAt: instantText,
    direction: z.string(),
    message: optionalText,
    action: z.string(),
    attempts: z.number(),
    status: z.string(),
    entityId: optionalText,
  }),
);

/** A connection's synchronisation log, filtered by status and by a text in its message or id. */
export const syncLogQuery = (connectionId: string, search: string, status: string) =>
  queryOptions({
    queryKey: integrationKeys.logs(connectionId, search, status),
    queryFn: () =>
      apiRead(logsSchema, `/integrations/connections/${encodeURIComponent(connectionId)}/logs`, {
        query: { ...(status ? { status } : {}), ...(search.trim() ? { search: search.trim() } : {}) },
      }),
  });
