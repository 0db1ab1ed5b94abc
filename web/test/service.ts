import { http, HttpResponse } from "msw";
import type { AuthSession } from "@/frame/api";
import type { TenantContext } from "@/frame/session";
import { businessContext } from "./fixtures/answers";
import { API, server } from "./server";

export type Method = "get" | "post" | "put" | "patch" | "delete";

/** One request the stubbed service received. */
export interface StubCall {
  method: string;
  url: URL;
  headers: Headers;
  /** The body parsed as JSON (raw text when it is not JSON; undefined when empty). */
  body: unknown;
}

/** A JSON answer, a Response, or a function of the call giving either (undefined: 204). */
export type Reply = string | number | boolean | null | object | ((call: StubCall) => unknown);

function parse(text: string): unknown {
  if (text === "") return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

function respond(answer: unknown, status: number | undefined): Response {
  if (answer instanceof Response) return answer;
  if (answer === undefined) return new HttpResponse(null, { status: status ?? 204 });
  return HttpResponse.json(answer as never, { status: status ?? 200 });
}

/**
 * Stubs one service endpoint (path under API_BASE, MSW path syntax, e.g.
 * "/persons/:id") and returns the list of calls it received, in order.
 * `reply` is the JSON answer (undefined: 204) or a function of the call that
 * returns one, or a Response (e.g. `HttpResponse.error()`).
 */
export function stubApi(
  method: Method,
  path: string,
  reply?: Reply,
  init: { status?: number; once?: boolean } = {},
): StubCall[] {
  const calls: StubCall[] = [];
  server.use(
    http[method](
      API + path,
      async ({ request }) => {
        const call: StubCall = {
          method: request.method,
          url: new URL(request.url),
          headers: request.headers,
          body: parse(await request.text()),
        };
        calls.push(call);
        const answer = typeof reply === "function" ? await (reply as (c: StubCall) => unknown)(call) : reply;
        return respond(answer, init.status);
      },
      { once: init.once },
    ),
  );
  return calls;
}

/** An endpoint that refuses with `status` and the given error body. */
export function stubError(method: Method, path: string, status: number, body?: unknown): StubCall[] {
  return stubApi(method, path, () => (body === undefined ? new HttpResponse(null, { status }) : HttpResponse.json(body as never, { status })));
}

/** An endpoint that cannot be reached (the request fails at the network level). */
export function stubNetworkError(method: Method, path: string): StubCall[] {
  return stubApi(method, path, () => HttpResponse.error());
}

export const TEST_TENANT_ID = "tenant-1";

export const testAuth: AuthSession = {
  accessToken: "access-1",
  refreshToken: "refresh-1",
  user: { id: "user-1", fullName: "سارا احمدی", mobile: "09120000000" },
};

/** A loaded business context; the user may do everything unless told otherwise. */
export function testTenantContext(overrides: Partial<TenantContext> = {}): TenantContext {
  return businessContext({ name: "آژانس نمونه", legalName: "شرکت آژانس نمونه", role: "مدیر" }, overrides);
}
