import { API_BASE, NETWORK_MESSAGE, ServiceError, authStore } from "@/frame/api";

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
 * Downloads a file the service makes (path under the service address, query
 * included) and saves it as `fileName`. Sent with the stored session's token
 * and the selected business, without a token refresh or a retry. A refused
 * request fails with the caller's `failureText` when given, else the service's
 * message, or "دانلود ناموفق بود" (a `ServiceError`, so `errorText` words a
 * failure of the service in Persian), and saves nothing; only a success is saved.
 */
export async function downloadAuthenticated(
  path: string,
  fileName: string,
  options: { failureText?: string } = {},
): Promise<void> {
  const headers = new Headers();
  const session = authStore.get();
  if (session) headers.set("authorization", `Bearer ${session.accessToken}`);
  headers.set("x-tenant-id", authStore.tenant() ?? "");
  let response: Response;
  try {
    response = await fetch(API_BASE + path, { headers });
  } catch {
    throw new ServiceError(0, "NETWORK", NETWORK_MESSAGE);
  }
  if (!response.ok) {
    if (options.failureText) throw new Error(options.failureText);
    const said = await refusalMessage(response);
    throw new ServiceError(response.status, undefined, said ?? DOWNLOAD_FAILED, said);
  }
  saveBlob(await response.blob(), fileName);
}
