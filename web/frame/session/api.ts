import { apiRequest, type AuthSession } from "@/frame/api";
import { invalidateAppCache } from "@/frame/api/appCache";
import type { UserMode } from "./types";

// The session's writes. The session is on every page, so this module reaches
// the query cache only through `appCache`, never through the query library.

/**
 * POST /auth/logout (no business header): ends `session` on the service. Sent
 * once under it, after it has ended here: an expired token is not renewed and
 * no login is asked for it.
 */
export async function logoutOnService(session: AuthSession | null): Promise<void> {
  await apiRequest("/auth/logout", { method: "POST", noTenant: true, session });
}

/** PUT /tenant/me/mode: the user's mode in this business; the business's context is asked again. */
export async function setUserMode(body: { mode: UserMode }): Promise<void> {
  await apiRequest("/tenant/me/mode", { method: "PUT", body });
  await invalidateAppCache(["tenant"]);
}
