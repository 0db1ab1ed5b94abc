import { z } from "zod";
import { SESSION_LIMITS, type AuthSession, type SessionUser } from "./auth";

/** The logged-in user as the login answer carries it; a text beyond its bound is a malformed answer. */
export const sessionUserSchema: z.ZodType<SessionUser> = z.object({
  id: z.string().max(SESSION_LIMITS.id),
  fullName: z.string().max(SESSION_LIMITS.name),
  mobile: z.string().max(SESSION_LIMITS.mobile),
});

/** The login session as the login answer carries it; `refreshToken` is empty for a support session. */
export const authSessionSchema: z.ZodType<AuthSession> = z.object({
  accessToken: z.string().max(SESSION_LIMITS.token),
  refreshToken: z.string().max(SESSION_LIMITS.token),
  user: sessionUserSchema,
});
