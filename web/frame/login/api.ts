import { apiRead, type AuthSession } from "@/frame/api";

// The login's writes. None sends the business header: there is no business yet.
// Nothing here loads zod: the schemas come with `loadAnswers`.

/**
 * The schemas the login answers are read with. They (and their library) are
 * not part of the login page's first load: they load once the form is drawn,
 * long before the first answer comes.
 */
export const loadAnswers = () => import("./answers");

/** POST /auth/otp/request: texts a login code to the number; answers whether the number is new (then a name is asked). */
export async function requestLoginCode(body: { mobile: string }): Promise<{ isNewUser: boolean }> {
  const { codeRequestSchema } = await loadAnswers();
  return apiRead(codeRequestSchema, "/auth/otp/request", { method: "POST", body, noTenant: true });
}

/** The body of a login: the step's fields and this device's name. */
export type LoginBody = Record<string, string> & { deviceName: string };

/** A session that cannot be read is refused here, before anything is stored. */
async function startSession(path: string, body: LoginBody): Promise<AuthSession> {
  const { authSessionSchema } = await loadAnswers();
  return apiRead(authSessionSchema, path, { method: "POST", body, noTenant: true });
}

/** POST /auth/otp/verify: the number and its code (and a new user's name). */
export const loginWithCode = (body: LoginBody) => startSession("/auth/otp/verify", body);

/** POST /auth/login: the number and password (and the one-time code when the service asks for it). */
export const loginWithPassword = (body: LoginBody) => startSession("/auth/login", body);
