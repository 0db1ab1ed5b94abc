import { API_BASE, errorText, NETWORK_MESSAGE, readAnswer, ServiceError, type AnswerSchema } from "@/frame/api";

/** The fixed text of a refusal that carries no message of its own. */
export const PUBLIC_ERROR_TEXT = "خطا";

export interface PublicFetchOptions {
  method?: string;
  /** Any JSON value; absent means no body. Big integers go out as decimal strings. */
  body?: unknown;
  /** Bearer token of a public login (the customer portal). */
  token?: string;
}

/** A refusal of the service to a page opened by link. Not an ApiError: it raises no session event. */
export class PublicError extends ServiceError {
  /** True when the reply carried a message of its own (not the fixed fallback). */
  readonly fromReply: boolean;
  constructor(message: string | undefined, status: number, code?: string) {
    super(status, code, message || PUBLIC_ERROR_TEXT, message || null);
    this.name = "PublicError";
    this.fromReply = !!message;
  }
}

function toJson(value: unknown): string {
  return JSON.stringify(value, (_key, v: unknown) => (typeof v === "bigint" ? v.toString() : v));
}

/** A body that is empty or not JSON counts as an empty object. */
function readBody(text: string): Record<string, unknown> {
  if (text === "") return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return parsed !== null && typeof parsed === "object" ? (parsed as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** One path segment taken from a link: nothing in it can reach another endpoint. */
export function segment(value: string): string {
  return encodeURIComponent(value);
}

/**
 * A service path built from a link's values, and the same path with those
 * values left out: the second names the place in an error report, so a
 * link's token or key never travels into one.
 */
export interface LinkPath {
  path: string;
  where: string;
}

/**
 * linkPath`/pay/v1/${t}/start`: every value is URI-encoded (as `segment`
 * does: one path segment, or one query value) and shown as "{}" in `where`.
 */
export function linkPath(strings: TemplateStringsArray, ...values: string[]): LinkPath {
  let path = strings[0];
  let where = strings[0];
  values.forEach((value, i) => {
    path += segment(value) + strings[i + 1];
    where += "{}" + strings[i + 1];
  });
  return { path, where };
}

async function send(path: string, method: string, bodyText: string | undefined, token?: string): Promise<unknown> {
  const headers = new Headers({ "content-type": "application/json" });
  if (token) headers.set("authorization", `Bearer ${token}`);
  let response: Response;
  try {
    response = await fetch(API_BASE + path, { method, headers, body: bodyText });
  } catch {
    // Unreachable: the kit's network failure (status 0), in Persian.
    throw new ServiceError(0, "NETWORK", NETWORK_MESSAGE);
  }
  const text = await response.text().catch(() => "");
  if (!response.ok) {
    const body = readBody(text);
    const message = typeof body.message === "string" ? body.message : undefined;
    const code = typeof body.code === "string" ? body.code : undefined;
    throw new PublicError(message, response.status, code);
  }
  if (text === "") return {};
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return {};
  }
}

/** The request of pages opened by link: no session, no business header, no device headers, no renewal. */
export function publicFetch<T = unknown>(path: string, options: PublicFetchOptions = {}): Promise<T> {
  const bodyText = options.body === undefined ? undefined : toJson(options.body);
  return send(path, options.method ?? "GET", bodyText, options.token) as Promise<T>;
}

/** The survey's request: the body comes already as JSON text; the error carries only the message. */
export async function surveyFetch<T = unknown>(path: string, method = "GET", bodyText?: string): Promise<T> {
  try {
    return (await send(path, method, bodyText)) as T;
  } catch (error) {
    if (error instanceof PublicError) throw new Error(errorText(error));
    throw error;
  }
}

/**
 * A plain request with one fixed failure text (the queue display, the estimate):
 * any refusal or network failure becomes `failure`.
 */
export async function plainFetch<T = unknown>(path: string, failure: string, options: PublicFetchOptions = {}): Promise<T> {
  try {
    return await publicFetch<T>(path, options);
  } catch {
    throw new Error(failure);
  }
}

/**
 * `publicFetch` whose answer is read through `schema`: an answer that does
 * not match fails with the unreadable-reply error (reported once under the
 * link's place), like a network failure; the page never sees it unchecked.
 */
export async function publicRead<T>(schema: AnswerSchema<T>, link: LinkPath, options: PublicFetchOptions = {}): Promise<T> {
  return readAnswer(schema, await publicFetch(link.path, options), link.where);
}

/** `plainFetch` read through `schema`; an answer that does not match also becomes `failure`. */
export async function plainRead<T>(schema: AnswerSchema<T>, link: LinkPath, failure: string, options: PublicFetchOptions = {}): Promise<T> {
  const answer = await plainFetch(link.path, failure, options);
  try {
    return readAnswer(schema, answer, link.where);
  } catch {
    throw new Error(failure);
  }
}

/** The survey's read through `schema`; a mismatch fails with the unreadable-reply text. */
export async function surveyRead<T>(schema: AnswerSchema<T>, link: LinkPath): Promise<T> {
  return readAnswer(schema, await surveyFetch(link.path), link.where);
}
