import { ServiceError, apiFetch } from "@/frame/api";

export const DOWNLOAD_FAILED = "دانلود ناموفق بود";

/** The longest a download waits for its answer, or for the next bytes of it, before it fails. */
export const DOWNLOAD_STALL_MS = 60_000;

/** The service's own `message` of a refused download, when its body is JSON carrying one. */
async function refusalMessage(response: Response): Promise<string | null> {
  try {
    const body: unknown = await response.json();
    if (body && typeof body === "object" && "message" in body) {
      const message = (body as { message: unknown }).message;
      if (typeof message === "string" && message.trim() !== "") return message;
    }
  } catch {
    // not JSON: no words of its own
  }
  return null;
}

/** Hands a blob to the browser as a download named `fileName`. */
export function saveBlob(blob: Blob, fileName: string): void {
  const href = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = href;
  link.download = fileName;
  link.style.display = "none";
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    // The click has started the download; the address is no longer needed.
    setTimeout(() => URL.revokeObjectURL(href), 0);
  }
}

/** A whole body as it arrived, before anything is saved of it. */
export interface ReceivedBody {
  /** The bytes in the order they came. */
  chunks: Uint8Array<ArrayBuffer>[];
  size: number;
  /** The answer's content type ("" when none). */
  type: string;
  /** The Content-Length the answer gave, when it gave one it could be read by. */
  length: number | null;
  /**
   * The Content-Encoding the answer was sent with (gzip, say), which the
   * browser has undone on the way: its length counts the encoded bytes. Null
   * for none, for identity, and where the service does not let the page see it.
   */
  encoding: string | null;
}

function contentEncoding(response: Response): string | null {
  const encoding = response.headers.get("content-encoding")?.trim().toLowerCase() ?? "";
  return encoding === "" || encoding === "identity" ? null : encoding;
}

function contentLength(response: Response): number | null {
  const text = response.headers.get("content-length")?.trim() ?? "";
  return /^\d+$/.test(text) ? Number(text) : null;
}

/**
 * What is saved of an ordinary download: every body but one shorter than the
 * length it declared for the bytes as sent.
 */
async function wholeBody(body: ReceivedBody): Promise<Blob | null> {
  if (body.encoding === null && body.length !== null && body.size < body.length) return null;
  return new Blob(body.chunks, body.type ? { type: body.type } : undefined);
}

/** Raised when a download has waited past its time limit. */
class Stalled extends Error {}

/**
 * The time limit of one download: each wait (for the answer, then for each
 * piece of its body) fails once it has lasted `ms`, and the request is
 * abandoned. Time spent between the waits (a login over the page) is not
 * counted.
 */
function stallGuard(ms: number) {
  const controller = new AbortController();
  const wait = <T>(step: Promise<T>): Promise<T> => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const limit = new Promise<never>((_, reject) => {
      timer = setTimeout(() => {
        controller.abort();
        reject(new Stalled());
      }, ms);
    });
    return Promise.race([step, limit]).finally(() => clearTimeout(timer));
  };
  return {
    wait,
    transport: (url: string, init: RequestInit) => wait(fetch(url, { ...init, signal: controller.signal })),
  };
}

export interface DownloadOptions {
  /** The text of every failure, in place of the service's message or "دانلود ناموفق بود". */
  failureText?: string;
  /** The time limit of each wait for the answer or its next bytes, in milliseconds. */
  stallMs?: number;
  /**
   * What is saved of a whole body: a blob, or null when the body is not what
   * was asked for (the download then fails and nothing is saved). By default
   * every body as it came, unless shorter than its declared length.
   */
  accept?: (body: ReceivedBody) => Promise<Blob | null>;
}

/**
 * Downloads a file the service makes (path under the service address, query
 * included) and saves it as `fileName`. Sent as every request of the session
 * is (`apiFetch`: the token, renewed once when it has expired, and the
 * selected business when there is one), without an accept header.
 *
 * A refused request fails with the caller's `failureText` when given, else
 * the service's message, or "دانلود ناموفق بود" (a `ServiceError`, so
 * `errorText` words a failure of the service in Persian). A request that does
 * not reach the service, a body whose reading fails midway, an answer or body
 * that stalls past the time limit, or a body `accept` refuses fails with the
 * caller's `failureText` or "دانلود ناموفق بود". Nothing is saved but a
 * whole body.
 */
export async function downloadAuthenticated(path: string, fileName: string, options: DownloadOptions = {}): Promise<void> {
  const failed = () => new Error(options.failureText ?? DOWNLOAD_FAILED);
  const guard = stallGuard(options.stallMs ?? DOWNLOAD_STALL_MS);
  let response: Response;
  try {
    response = await apiFetch(path, { binary: true, transport: guard.transport });
  } catch {
    throw failed();
  }
  if (!response.ok) {
    if (options.failureText) throw new Error(options.failureText);
    const said = await refusalMessage(response);
    throw new ServiceError(response.status, undefined, said ?? DOWNLOAD_FAILED, said);
  }
  const chunks: Uint8Array<ArrayBuffer>[] = [];
  let size = 0;
  if (response.body) {
    const reader = response.body.getReader();
    try {
      for (;;) {
        const { done, value } = await guard.wait(reader.read());
        if (done) break;
        chunks.push(value);
        size += value.byteLength;
      }
    } catch {
      void reader.cancel().catch(() => {});
      throw failed();
    }
  }
  const received: ReceivedBody = {
    chunks,
    size,
    type: response.headers.get("content-type") ?? "",
    length: contentLength(response),
    encoding: contentEncoding(response),
  };
  const saved = await (options.accept ?? wholeBody)(received);
  if (saved === null) throw failed();
  saveBlob(saved, fileName);
}
