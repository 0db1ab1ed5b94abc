export * from "./vocabulary";
export { CodeBlock, COPIED_MS, type CodeBlockProps } from "./CodeBlock";
export { OneTimeSecret, type OneTimeSecretProps } from "./OneTimeSecret";
export { IntegrationsPage, widgetKeys, embedCode, CONNECTIONS_KEY, CONNECTIONS_REFRESH_MS, type Connection } from "./IntegrationsPage";
