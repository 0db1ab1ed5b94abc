import { API_BASE, ServiceError, authStore } from "@/frame/api";

export const DOWNLOAD_FAILED = "دانلود ناموفق بود";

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

/**
 * The length the answer declares for its body, when the body arrives as
 * sent: an encoded answer (gzip, say) declares the encoded length, which says
 * nothing of the bytes read.
 */
function declaredLength(response: Response): number | null {
  const encoding = response.headers.get("content-encoding");
  if (encoding !== null && encoding.trim().toLowerCase() !== "identity") return null;
  const text = response.headers.get("content-length");
  if (text === null || !/^\d+$/.test(text.trim())) return null;
  return Number(text.trim());
}

/**
 * Downloads a file the service makes (path under the service address, query
 * included) and saves it as `fileName`. Sent with the stored session's token
 * and the selected business, without a token refresh or a retry. A refused
 * request fails with the caller's `failureText` when given, else the service's
 * message, or "دانلود ناموفق بود" (a `ServiceError`, so `errorText` words a
 * failure of the service in Persian); a request that does not reach the
 * service, a body whose reading fails midway, or one shorter than its
 * Content-Length fails with the caller's `failureText` or "دانلود ناموفق بود".
 * Nothing is saved but a whole body.
 */
export async function downloadAuthenticated(
  path: string,
  fileName: string,
  options: { failureText?: string } = {},
): Promise<void> {
  const failed = () => new Error(options.failureText ?? DOWNLOAD_FAILED);
  const headers = new Headers();
  const session = authStore.get();
  if (session) headers.set("authorization", `Bearer ${session.accessToken}`);
  headers.set("x-tenant-id", authStore.tenant() ?? "");
  let response: Response;
  try {
    response = await fetch(API_BASE + path, { headers });
  } catch {
    throw failed();
  }
  if (!response.ok) {
    if (options.failureText) throw new Error(options.failureText);
    const said = await refusalMessage(response);
    throw new ServiceError(response.status, undefined, said ?? DOWNLOAD_FAILED, said);
  }
  const declared = declaredLength(response);
  let body: Blob;
  try {
    body = await response.blob();
  } catch {
    throw failed();
  }
  if (declared !== null && body.size < declared) throw failed();
  saveBlob(body, fileName);
}
