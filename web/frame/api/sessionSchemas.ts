import { z } from "zod";
import type { AuthSession, SessionUser } from "./auth";

/** The logged-in user as the login answer carries it. */
export const sessionUserSchema: z.ZodType<SessionUser> = z.object({ id: z.string(), fullName: z.string(), mobile: z.string() });

/** The login session as the login answer carries it; `refreshToken` is empty for a support session. */
export const authSessionSchema: z.ZodType<AuthSession> = z.object({
  accessToken: z.string(),
  refreshToken: z.string(),
  user: sessionUserSchema,
});
