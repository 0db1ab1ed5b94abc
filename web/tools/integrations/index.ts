export * from "./vocabulary";
export { CodeBlock, COPIED_MS, type CodeBlockProps } from "./CodeBlock";
export { OneTimeSecret, type OneTimeSecretProps } from "./OneTimeSecret";
