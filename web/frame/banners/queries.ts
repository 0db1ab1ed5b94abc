import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { PlatformName } from "@/frame/platform";

export interface Announcement {
  id: string;
  level: "info" | "warning" | "critical";
  title: string;
  body: string;
}

export interface VersionInfo {
  updateAvailable: boolean;
  mandatory: boolean;
  latest?: { version: string; url: string; notes: string } | null;
}

const ANNOUNCEMENTS_FRESH_MS = 10 * 60_000;
const VERSION_FRESH_MS = 60 * 60_000;

export const announcementsQueryKey = ["announcements"] as const;
export const versionQueryKey = (platform: PlatformName) => ["app-version", platform] as const;

const announcementSchema = z
  .object({ id: z.string(), level: z.string(), title: z.string(), body: z.string() })
  .passthrough() as unknown as z.ZodType<Announcement, z.ZodTypeDef, unknown>;

const versionSchema = z
  .object({
    updateAvailable: z.boolean(),
    mandatory: z.boolean(),
    latest: z.object({ version: z.string(), url: z.string(), notes: z.string() }).passthrough().nullable().optional(),
  })
  .passthrough() as unknown as z.ZodType<VersionInfo, z.ZodTypeDef, unknown>;

/** GET /support/announcements: the notices of the service to every user. */
export const announcementsQuery = () =>
  queryOptions({
    queryKey: announcementsQueryKey,
    queryFn: () => apiRead(z.array(announcementSchema), "/support/announcements"),
    staleTime: ANNOUNCEMENTS_FRESH_MS,
  });

/** GET /public/versions/latest for this edition, platform and version (no business header). */
export const versionQuery = (platform: PlatformName, product: string, current: string) =>
  queryOptions({
    queryKey: versionQueryKey(platform),
    queryFn: () =>
      apiRead(versionSchema, "/public/versions/latest", { noTenant: true, query: { product, platform, current } }),
    staleTime: VERSION_FRESH_MS,
  });
