import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { instantText, rialText } from "@/frame/api/answerShapes";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ApiKey, Webhook, WebhookDelivery } from "./model";
import type { IntegrationsCatalog } from "./vocabulary";
import type { ConnectionOptions, ConnectionWithOptions, CreatedConnection, SyncLogEntry } from "./model";
import type { ChannelRow, DiffReport, MatchCandidate, OAuthGrant } from "./model";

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

// ---- a connection's writes --------------------------------------------------

/** The address of one connection; its reads and writes below build it from its id. */
export const connectionPath = (id: string) => `/integrations/connections/${encodeURIComponent(id)}`;

/** After a connection changed: the connections go stale. */
export const connectionsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, integrationKeys.connections);

/** POST {connection}/test: whether the other side answers with the saved keys, and its words. */
export const testConnection = (id: string) => apiRequest<{ ok: boolean; message: string }>(connectionPath(id) + "/test", { method: "POST" });

/** POST {connection}/sync: a full synchronisation queued. */
export async function queueFullSync(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(connectionPath(id) + "/sync", { method: "POST" });
  await connectionsWritten(qc);
}

/** POST {connection}/poll: the site's new orders asked for now. */
export async function pollOrders(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(connectionPath(id) + "/poll", { method: "POST" });
  await connectionsWritten(qc);
}

/** PATCH {connection} with its status: paused, or active again. */
export async function setConnectionStatus(qc: QueryClient, id: string, status: "active" | "paused"): Promise<void> {
  await apiRequest(connectionPath(id), { method: "PATCH", body: { status } });
  await connectionsWritten(qc);
}

/** PATCH {connection} with its options (what is synchronised, and how); the service starts a full synchronisation. */
export async function saveConnectionOptions(qc: QueryClient, id: string, options: ConnectionOptions): Promise<void> {
  await apiRequest(connectionPath(id), { method: "PATCH", body: { options } });
  await connectionsWritten(qc);
}

/** POST {connection}/code: a one-time code the plugin on the site is linked with; answers it and when it ends. */
export const connectionCode = (id: string) => apiRequest<{ code: string; expiresAt: string }>(connectionPath(id) + "/code", { method: "POST" });

/** A new one-time code, then the connections go stale (the page shows the code's state). */
export async function makeConnectionCode(qc: QueryClient, id: string): Promise<{ code: string; expiresAt: string }> {
  const r = await connectionCode(id);
  await connectionsWritten(qc);
  return r;
}

/** What a connection's live keys send: the other side's address and token. */
export interface ConnectionSecrets {
  mode: "live";
  apiBase: string;
  token: string;
}

/** PATCH {connection} with its live keys (never read back). */
export async function saveConnectionSecrets(qc: QueryClient, id: string, secrets: ConnectionSecrets): Promise<void> {
  await apiRequest(connectionPath(id), { method: "PATCH", body: { secrets } });
  await connectionsWritten(qc);
}

/** DELETE {connection}. */
export async function deleteConnection(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(connectionPath(id), { method: "DELETE" });
  await connectionsWritten(qc);
}

/** POST /integrations/logs/{id}/resend: a failed synchronisation queued again. */
export async function resendLogEntry(id: string): Promise<void> {
  await apiRequest(`/integrations/logs/${encodeURIComponent(id)}/resend`, { method: "POST" });
}

/** GET {connection}/diff: the items whose price or stock differs on the site. */
export const connectionDifferences = (id: string) => apiRequest<DiffReport>(connectionPath(id) + "/diff");

/** GET {connection}/match: the site's products with the items they may be. */
export const matchCandidates = (id: string) => apiRequest<MatchCandidate[]>(connectionPath(id) + "/match");

/** POST {connection}/fix: the differences of the given items queued to be put right on the site. */
export async function fixDifferences(id: string, itemIds: string[]): Promise<void> {
  await apiRequest(connectionPath(id) + "/fix", { method: "POST", body: { itemIds } });
}

/** POST {connection}/match: the site's products linked to items; answers how many. */
export const confirmMatches = (id: string, body: { pairs: { remoteId: string; itemId: string }[] }) =>
  apiRequest<{ matched: number }>(connectionPath(id) + "/match", { method: "POST", body });

/** POST {connection}/share: a link (for {days} days) the site's developer installs the plugin from. */
export const shareConnection = (id: string, days: number) =>
  apiRequest<{ url: string; expiresAt: string }>(connectionPath(id) + "/share", { method: "POST", body: { days } });

/** POST /integrations/detect: what kind of site an address is, and the way of connecting it that fits. */
export const detectSite = (url: string) =>
  apiRequest<{ reachable: boolean; type: string; recommended: string }>("/integrations/detect", { method: "POST", body: { url } });

/** POST /integrations/connections: a new connection (kind, site, options, and the live keys of a marketplace); answers it. */
export const createConnection = (body: Record<string, unknown>) =>
  apiRequest<CreatedConnection>("/integrations/connections", { method: "POST", body });

// ---- keys, webhooks, grants ---------------------------------------------------

/** What a new API key sends. */
export interface ApiKeyBody {
  name: string;
  kind: string;
  scopes: string[];
  allowedOrigins: string[];
  rateLimitPerMin: number;
}

/** POST /integrations/api-keys: a key whose token is shown only in this answer; the keys go stale. */
export async function createApiKey(qc: QueryClient, body: ApiKeyBody): Promise<{ token: string; kind: string }> {
  const reply = await apiRequest<{ token: string; kind: string }>("/integrations/api-keys", { method: "POST", body });
  await invalidateAfterWrite(qc, KEYS);
  return reply;
}

/** DELETE /integrations/api-keys/{id}: the key stops working; the keys go stale. */
export async function revokeApiKey(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/integrations/api-keys/${encodeURIComponent(id)}`, { method: "DELETE" });
  await invalidateAfterWrite(qc, KEYS);
}

/** POST /integrations/webhooks: a webhook for the chosen events; its signing secret comes only in this answer. The webhooks go stale. */
export async function createWebhook(
  qc: QueryClient,
  body: { url: string; events: string[]; description: string },
): Promise<{ secret?: string | null }> {
  const reply = await apiRequest<{ secret?: string | null }>("/integrations/webhooks", { method: "POST", body });
  await invalidateAfterWrite(qc, HOOKS);
  return reply;
}

/** DELETE /integrations/webhooks/{id}; then `webhooksWritten`. */
export async function deleteWebhook(id: string): Promise<void> {
  await apiRequest(`/integrations/webhooks/${encodeURIComponent(id)}`, { method: "DELETE" });
}

/** After a webhook was deleted: the webhooks go stale. */
export const webhooksWritten = (qc: QueryClient) => invalidateAfterWrite(qc, HOOKS);

/** POST /integrations/webhooks/{id}/ping: a test event sent to the webhook. */
export async function pingWebhook(id: string): Promise<void> {
  await apiRequest(`/integrations/webhooks/${encodeURIComponent(id)}/ping`, { method: "POST" });
}

/** POST /integrations/deliveries/{id}/resend: a failed delivery sent again. */
export async function resendDelivery(id: string): Promise<void> {
  await apiRequest(`/integrations/deliveries/${encodeURIComponent(id)}/resend`, { method: "POST" });
}

/** DELETE /integrations/oauth-grants/{id}: an application's access taken back; the grants go stale. */
export async function revokeGrant(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/integrations/oauth-grants/${encodeURIComponent(id)}`, { method: "DELETE" });
  await invalidateAfterWrite(qc, integrationKeys.grants);
}
