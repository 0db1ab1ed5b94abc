import { z } from "zod";
import { PUBLIC_API } from "@/tools/integrations/vocabulary";

// The public API's reference and its try-it console: grouping the operations of
// the service's OpenAPI document and sending one request with a typed key.

export interface ApiParameter {
  name: string;
  in: string;
  required?: boolean;
  description?: string;
}

export interface ApiOperation {
  tags?: string[];
  summary?: string;
  description?: string;
  parameters?: ApiParameter[];
  requestBody?: unknown;
}

export interface OpenApiDocument {
  info?: { title?: string; description?: string; version?: string };
  paths: Record<string, Record<string, unknown>>;
}

export interface OperationEntry {
  path: string;
  method: string;
  operation: ApiOperation;
}

export interface OperationGroup {
  name: string;
  entries: OperationEntry[];
}

/** The group of an operation without tags. */
export const UNTAGGED_GROUP = "سایر";

/** The members of a path entry that are operations (a path entry also holds shared parameters, a summary…). */
const HTTP_METHODS = new Set(["get", "put", "post", "delete", "options", "head", "patch", "trace"]);

/** A reply longer than this is cut before it is shown, so a large list does not freeze the page. */
export const REPLY_LIMIT = 20_000;

/** The session-storage key of the console's key: one browser tab only, never local storage. */
export const DEV_KEY_STORAGE = "kelvaro-dev-key";

/** The text shown when the reference cannot be read. */
export const DOCS_FAILED = "دریافت مستندات ممکن نشد";

const parameterSchema = z.object({
  // A parameter given by reference has no name; it is not offered (see `declaredParameters`).
  name: z.string().optional(),
  in: z.string().optional(),
  required: z.boolean().optional(),
  description: z.string().optional(),
});

const operationSchema = z.object({
  tags: z.array(z.string()).optional(),
  summary: z.string().optional(),
  description: z.string().optional(),
  parameters: z.array(parameterSchema).optional(),
  requestBody: z.unknown().optional(),
});

/** A path's entry: its operations are checked and kept; its other members (shared parameters, a summary…) are not read. */
const pathItemSchema = z.record(z.string(), z.unknown()).transform((item, ctx) => {
  const operations: Record<string, unknown> = {};
  for (const [method, value] of Object.entries(item)) {
    if (!HTTP_METHODS.has(method.toLowerCase())) continue;
    const operation = operationSchema.safeParse(value);
    if (!operation.success) {
      for (const issue of operation.error.issues) {
        ctx.addIssue({ code: z.ZodIssueCode.custom, message: issue.message, path: [method, ...issue.path] });
      }
      return z.NEVER;
    }
    operations[method] = operation.data;
  }
  return operations;
});

/** GET /public/v1/openapi.json as the portal reads it. */
export const openApiDocumentSchema = z.object({
  info: z.object({ title: z.string().optional(), description: z.string().optional(), version: z.string().optional() }).optional(),
  paths: z.record(z.string(), pathItemSchema),
});

/** True when `value` reads as an OpenAPI document the portal can show. */
export function isOpenApiDocument(value: unknown): value is OpenApiDocument {
  return openApiDocumentSchema.safeParse(value).success;
}

/** The operations by their first tag ("سایر" without one), groups and entries in document order. */
export function groupOperations(doc: OpenApiDocument): OperationGroup[] {
  const groups = new Map<string, OperationEntry[]>();
  for (const [path, item] of Object.entries(doc.paths)) {
    if (item === null || typeof item !== "object") continue;
    for (const [method, value] of Object.entries(item)) {
      if (!HTTP_METHODS.has(method.toLowerCase()) || value === null || typeof value !== "object") continue;
      const operation = value as ApiOperation;
      const tag = Array.isArray(operation.tags) && typeof operation.tags[0] === "string" && operation.tags[0] !== "" ? operation.tags[0] : UNTAGGED_GROUP;
      const list = groups.get(tag) ?? [];
      list.push({ path, method, operation });
      groups.set(tag, list);
    }
  }
  return [...groups].map(([name, entries]) => ({ name, entries }));
}

/** The operation's description as shown: every backquote removed. */
export function plainDescription(text: string | undefined): string {
  return (text ?? "").replace(/`/g, "");
}

/** The declared parameters that have a name. */
export function declaredParameters(operation: ApiOperation): ApiParameter[] {
  return (operation.parameters ?? []).filter((p) => p && typeof p.name === "string" && p.name !== "");
}

/** The body text a new console starts with: an empty object on three lines, or nothing. */
export function initialBody(operation: ApiOperation): string {
  return operation.requestBody ? "{\n  \n}" : "";
}

/**
 * The public API address of an operation with the typed values: a path value
 * replaces its "{name}" URI-encoded (one segment, a slash as %2F), any other
 * value joins the query string; empty values are left out.
 */
export function consoleUrl(entry: OperationEntry, values: Record<string, string>): string {
  let path = entry.path;
  const query = new URLSearchParams();
  for (const parameter of declaredParameters(entry.operation)) {
    const value = values[parameter.name] ?? "";
    if (value === "") continue;
    if (parameter.in === "path") path = path.split(`{${parameter.name}}`).join(encodeURIComponent(value));
    else query.append(parameter.name, value);
  }
  const search = query.toString();
  return PUBLIC_API + path + (search ? "?" + search : "");
}

/** The console's last reply; status 0 when the service could not be reached. */
export interface ConsoleReply {
  status: number;
  text: string;
  ms: number;
}

/** A reply as shown: re-indented when it is JSON, as received otherwise; cut at `REPLY_LIMIT`. */
export function replyText(text: string): string {
  let shown = text;
  try {
    shown = JSON.stringify(JSON.parse(text), null, 2);
  } catch {
    // Not JSON: shown as received.
  }
  return shown.slice(0, REPLY_LIMIT);
}

/**
 * Sends the console's request to the public API. The key goes only there, as
 * a bearer; the JSON content type whenever there is a body text, the body
 * itself only when the method may carry one. Never throws: a network failure
 * is a reply of status 0.
 */
export async function sendConsole(entry: OperationEntry, values: Record<string, string>, key: string, bodyText: string): Promise<ConsoleReply> {
  const method = entry.method.toUpperCase();
  const headers = new Headers();
  if (key) headers.set("authorization", `Bearer ${key}`);
  if (bodyText) headers.set("content-type", "application/json");
  const withBody = bodyText !== "" && method !== "GET" && method !== "HEAD";
  const started = performance.now();
  try {
    const response = await fetch(consoleUrl(entry, values), { method, headers, body: withBody ? bodyText : undefined });
    const text = await response.text();
    return { status: response.status, text: replyText(text), ms: Math.round(performance.now() - started) };
  } catch (error) {
    return { status: 0, text: error instanceof Error ? error.message : String(error), ms: 0 };
  }
}

/** The key kept for this tab; empty when there is none or storage is blocked. */
export function readDevKey(): string {
  try {
    return window.sessionStorage.getItem(DEV_KEY_STORAGE) ?? "";
  } catch {
    return "";
  }
}

/** Keeps the key for this tab; a blocked storage leaves it only in the field. */
export function writeDevKey(key: string): void {
  try {
    window.sessionStorage.setItem(DEV_KEY_STORAGE, key);
  } catch {
    // Blocked storage: nothing kept.
  }
}
