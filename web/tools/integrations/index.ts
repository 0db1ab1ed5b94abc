export * from "./vocabulary";
export { CodeBlock, COPIED_MS, type CodeBlockProps } from "./CodeBlock";
export { OneTimeSecret, type OneTimeSecretProps } from "./OneTimeSecret";
export { IntegrationsPage, widgetKeys, embedCode, CONNECTIONS_KEY, CONNECTIONS_REFRESH_MS, type Connection } from "./IntegrationsPage";
export { ConnectionOptionsForm, DEFAULT_OPTIONS, SYNC_FIELDS, toggleSyncField, typedPercentToBp, typedCount, type ConnectionOptions, type SyncField, type ConnectionOptionsFormProps } from "./ConnectionOptionsForm";
export { NewConnectionPage, kindForRoute, SITE_TYPE_LABELS, PENDING_POLL_MS } from "./NewConnectionPage";
export { ConnectionPage, offersFullSync, offersOrderPoll } from "./ConnectionPage";
export { LOG_STATUS, LOGS_REFRESH_MS } from "./ConnectionTabs";
export { DevelopersPage, splitOrigins, isWebhookUrl, DELIVERY_STATUS, DELIVERIES_REFRESH_MS } from "./DevelopersPage";
