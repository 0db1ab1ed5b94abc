// The remote service as a real HTTP server on 127.0.0.1 for the browser
// tests that must see what a browser does on its own: the pages are served
// from another origin, so Chromium sends its CORS preflights itself and this
// server answers them as a service set up from the README would, allowing
// the origins, methods and request headers the README lists and nothing
// more. The browser reaches it under the address the export was built with
// through its host resolver rules (see `browserArgs`); pages of these tests
// must not route requests through Playwright, which answers every preflight
// itself while any route is set.
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { documentedAccess } from "./access";
import { E2E_API_BASE, type ServiceAnswer, type ServiceCall } from "./browser";

/** A preflight the service received: the request's path and what the browser asked to be allowed. */
export interface Preflight {
  path: string;
  origin: string | undefined;
  method: string | undefined;
  headers: string[];
}

export interface ServiceOptions {
  /** The origin the tests load the pages from, allowed beside the documented ones. */
  siteOrigin: string;
  /** The request headers allowed instead of the documented ones (to show what a narrower service does). */
  headers?: readonly string[];
}

export interface Service {
  /** The Chromium arguments that send the export's service address to this server. */
  browserArgs: string[];
  /** "127.0.0.1:<port>": an HTTP proxy address that reaches this server for any request sent to the export's service address. */
  proxy: string;
  /** Whether requests reach the service; while false every connection is dropped unanswered, as with the network down. */
  reachable: boolean;
  /** Replaces the answers, "METHOD /path" to an answer, and forgets everything received so far. */
  serve(answers: Record<string, ServiceAnswer>): void;
  /** Every request that passed its preflight (or needed none), in the order received. */
  readonly calls: ServiceCall[];
  readonly preflights: Preflight[];
  /** Preflights refused, each as "METHOD /path: what was not allowed". */
  readonly refused: string[];
  /** Requests with no answer in the table (answered 404). */
  readonly unexpected: string[];
  close(): Promise<void>;
}

function readBody(req: IncomingMessage): Promise<string> {
  return new Promise((done, fail) => {
    const chunks: Buffer[] = [];
    req.on("data", (chunk: Buffer) => chunks.push(chunk));
    req.on("end", () => done(Buffer.concat(chunks).toString("utf8")));
    req.on("error", fail);
  });
}

const list = (value: string | undefined): string[] =>
  (value ?? "")
    .split(",")
    .map((part) => part.trim().toLowerCase())
    .filter((part) => part !== "");

/** Starts the service on a free port of 127.0.0.1. */
export async function startService(options: ServiceOptions): Promise<Service> {
  const documented = documentedAccess();
  const origins = [...documented.origins, options.siteOrigin];
  const methods = documented.methods;
  const headers = (options.headers ?? documented.headers).map((h) => h.toLowerCase());

  const base = new URL(E2E_API_BASE);
  if (base.protocol !== "http:") throw new Error(`the stub service speaks plain HTTP; the export was built for ${E2E_API_BASE}`);
  const basePath = base.pathname.replace(/\/+$/, "");

  let answers: Record<string, ServiceAnswer> = {};
  const calls: ServiceCall[] = [];
  const preflights: Preflight[] = [];
  const refused: string[] = [];
  const unexpected: string[] = [];

  const allowOrigin = (req: IncomingMessage, res: ServerResponse): boolean => {
    const origin = req.headers.origin;
    if (origin === undefined || !origins.includes(origin)) return false;
    res.setHeader("access-control-allow-origin", origin);
    res.setHeader("vary", "origin");
    return true;
  };

  const network = { reachable: true };
  const handle = async (req: IncomingMessage, res: ServerResponse) => {
    if (!network.reachable) {
      req.socket.destroy();
      return;
    }
    // A request sent through the proxy address names the whole URL; one sent straight, only the path.
    const url = new URL(req.url ?? "/", E2E_API_BASE);
    const path = url.pathname.startsWith(basePath) ? url.pathname.slice(basePath.length) : url.pathname;
    const text = await readBody(req);
    const method = req.method ?? "GET";

    if (method === "OPTIONS" && req.headers["access-control-request-method"] !== undefined) {
      const asked: Preflight = {
        path,
        origin: req.headers.origin,
        method: req.headers["access-control-request-method"],
        headers: list(req.headers["access-control-request-headers"]),
      };
      preflights.push(asked);
      const wrong = [
        ...(asked.origin !== undefined && origins.includes(asked.origin) ? [] : [`origin ${asked.origin}`]),
        ...(asked.method !== undefined && methods.includes(asked.method) ? [] : [`method ${asked.method}`]),
        ...asked.headers.filter((h) => !headers.includes(h)).map((h) => `header ${h}`),
      ];
      if (wrong.length > 0) {
        refused.push(`${asked.method} ${path}: ${wrong.join(", ")}`);
        res.writeHead(403).end();
        return;
      }
      allowOrigin(req, res);
      res.setHeader("access-control-allow-methods", methods.join(", "));
      res.setHeader("access-control-allow-headers", headers.join(", "));
      res.writeHead(204).end();
      return;
    }

    let body: unknown;
    try {
      body = text ? JSON.parse(text) : undefined;
    } catch {
      body = text;
    }
    const flat: Record<string, string> = {};
    for (const [name, value] of Object.entries(req.headers)) if (typeof value === "string") flat[name] = value;
    const call: ServiceCall = { method, path, url, headers: flat, body, unreachable: false };
    calls.push(call);
    allowOrigin(req, res);
    const key = `${method} ${path}`;
    if (!(key in answers)) {
      unexpected.push(key);
      res.writeHead(404, { "content-type": "application/json" }).end(JSON.stringify({ message: "not stubbed" }));
      return;
    }
    const answer = answers[key];
    // An answer may take its time (and take the network down meanwhile: then the caller gets no answer).
    const { status = 200, body: reply } =
      typeof answer === "function"
        ? await (answer as (c: ServiceCall) => { status?: number; body?: unknown } | Promise<{ status?: number; body?: unknown }>)(call)
        : { body: answer };
    if (!network.reachable) {
      req.socket.destroy();
      return;
    }
    if (reply === undefined) res.writeHead(status === 200 ? 204 : status).end();
    else res.writeHead(status, { "content-type": "application/json" }).end(JSON.stringify(reply));
  };

  const server = createServer((req, res) => {
    handle(req, res).catch((error: unknown) => {
      if (!res.headersSent) res.writeHead(500, { "content-type": "text/plain" });
      res.end(String(error));
    });
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address() as AddressInfo;
  const servicePort = base.port || "80";

  return {
    browserArgs: [`--host-resolver-rules=MAP ${base.hostname}:${servicePort} 127.0.0.1:${port}`],
    proxy: `127.0.0.1:${port}`,
    get reachable() {
      return network.reachable;
    },
    set reachable(value: boolean) {
      network.reachable = value;
    },
    serve(next) {
      answers = next;
      calls.length = 0;
      preflights.length = 0;
      refused.length = 0;
      unexpected.length = 0;
    },
    calls,
    preflights,
    refused,
    unexpected,
    close: () =>
      new Promise<void>((closed) => {
        server.closeAllConnections();
        server.close(() => closed());
      }),
  };
}
