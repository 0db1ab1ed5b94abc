import { z } from "zod";
import { apiRequest, readAnswer } from "@/frame/api";
import { SESSION_LIMITS } from "@/frame/api/auth";
import { datedText } from "@/frame/api/answerShapes";
import type { TenantContext } from "./types";

const userMode = z.enum(["simple", "accountant"]);
/** A name or title of the business: one of megabytes is a malformed answer, not one to keep. */
const name = z.string().max(SESSION_LIMITS.name);

/**
 * GET /tenant as the frame reads it: the business name, the user's
 * permissions, mode and role, the archetypes and the fiscal years are
 * checked; the settings are read by the pages that show them, each member
 * guarded there, so only their grouping is checked here and they pass on
 * as sent.
 */
export const tenantContextSchema = z.object({
  tenant: z
    .object({
      name,
      legalName: name.nullish(),
      nationalId: z.string().nullish(),
      economicCode: z.string().nullish(),
      mode: userMode.optional(),
      settings: z.object({}).passthrough().nullish(),
    })
    .passthrough(),
  me: z.object({ permissions: z.array(z.string()), mode: userMode, role: name }),
  archetypes: z.array(z.string()),
  archetypeChoice: z.boolean().optional(),
  fiscalYears: z.array(
    z.object({
      id: z.string(),
      title: name,
      status: z.string(),
      lockedUntil: datedText.nullish(),
    }),
  ),
});

/** The selected business's context, read through its schema (the session and the frame share the cache entry). */
export async function fetchTenantContext(): Promise<TenantContext> {
  // The settings' members stay as sent (see above); the rest is as the schema read it.
  return readAnswer(tenantContextSchema, await apiRequest("/tenant"), "/tenant") as unknown as TenantContext;
}
