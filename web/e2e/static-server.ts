// A small static server over the built export, answering as the export is
// laid out with trailingSlash: "/x/" (and "/x") serve x/index.html, a file is
// served as it is, anything else gets 404.html with status 404.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join, resolve, sep } from "node:path";

const TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".js": "application/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".woff2": "font/woff2",
  ".woff": "font/woff",
  ".ttf": "font/ttf",
};

export interface StaticServer {
  url: string;
  close(): Promise<void>;
}

function isFile(path: string): boolean {
  return existsSync(path) && statSync(path).isFile();
}

/** The file a request path maps to inside `root`, or null. */
export function resolveExportPath(root: string, pathname: string): string | null {
  let decoded: string;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  const base = resolve(root);
  const target = resolve(base, "." + decoded);
  if (target !== base && !target.startsWith(base + sep)) return null;
  if (decoded.endsWith("/")) return isFile(join(target, "index.html")) ? join(target, "index.html") : null;
  if (isFile(target)) return target;
  if (isFile(join(target, "index.html"))) return join(target, "index.html");
  return null;
}

/** Serves `root` on a free port of 127.0.0.1. */
export function startStaticServer(root: string): Promise<StaticServer> {
  const notFound = join(root, "404.html");
  const server: Server = createServer((req, res) => {
    const { pathname } = new URL(req.url ?? "/", "http://localhost");
    const file = resolveExportPath(root, pathname);
    const [status, path] = file ? [200, file] : [404, notFound];
    res.writeHead(status, { "content-type": TYPES[extname(path)] ?? "application/octet-stream" });
    if (req.method === "HEAD") res.end();
    else createReadStream(path).pipe(res);
  });
  return new Promise((done) => {
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address() as AddressInfo;
      done({
        url: `http://127.0.0.1:${port}`,
        close: () => new Promise<void>((closed) => server.close(() => closed())),
      });
    });
  });
}
