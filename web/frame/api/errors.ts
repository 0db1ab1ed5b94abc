/** What a refused request carries, as far as the front end reads it. */
export interface ApiErrorBody {
  code?: string;
  message?: string | string[];
  issues?: { message: string }[];
  /** Code-specific members (e.g. `discountBp` for "DISCOUNT_LIMIT"). */
  [member: string]: unknown;
}

/**
 * A call the service answered with a failure status, or could not be made
 * (status 0). The pages that call it with a session throw `ApiError`; the
 * pages opened by link have a failure of their own built on this one.
 */
export class ServiceError extends Error {
  readonly status: number;
  readonly code: string | undefined;
  /** The service's own words (null when it gave none and `message` is the fallback). */
  readonly said: string | null;

  constructor(status: number, code: string | undefined, message: string, said: string | null = message) {
    super(message);
    this.name = "ServiceError";
    this.status = status;
    this.code = code;
    this.said = said === "" ? null : said;
  }
}

/** Every failed call to the service. Status 0 with code "NETWORK": unreachable. */
export class ApiError extends ServiceError {
  readonly body: ApiErrorBody | null;

  constructor(status: number, code: string | undefined, message: string, body: ApiErrorBody | null) {
    super(status, code, message, message === statusMessage(status) ? null : message);
    this.name = "ApiError";
    this.body = body;
  }
}

export const NETWORK_MESSAGE = "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید.";
export const UNKNOWN_ERROR = "خطای ناشناخته";
/** The headline of a failure of the service itself (5xx, a gateway), whatever the service said. */
export const SERVER_ERROR = "خطای سرور؛ دوباره تلاش کنید";

/** The status text used when the service gives no message ("خطای 500"). */
export function statusMessage(status: number): string {
  return `خطای ${status}`;
}

/** A network failure: the service could not be reached. */
export function unreachableError(): ApiError {
  return new ApiError(0, "NETWORK", NETWORK_MESSAGE, null);
}

/** A text written for a Persian reader (it holds a Persian letter), not a server's English. */
const PERSIAN_LETTER = /[\u0621-\u063A\u0641-\u064A\u067E\u0686\u0698\u06A9\u06AF\u06CC]/;

/**
 * What the user is told of a failure: `text`, the headline; `detail`, the
 * service's own words where they are not meant for the user (shown small,
 * for whoever reports the fault), else null.
 *
 * A refusal (4xx) carries a message meant for the user (a validation, a
 * business rule): it is the headline as it came. A failure of the service
 * itself (5xx, a gateway's page) is "خطای سرور؛ دوباره تلاش کنید", its
 * status and text only the detail, unless the service wrote it in Persian for
 * the user ("سرویس موقتاً در دسترس نیست").
 */
export function failureText(error: unknown): { text: string; detail: string | null } {
  if (error instanceof ServiceError) {
    if (error.status === 0) return { text: error.message || NETWORK_MESSAGE, detail: null };
    const full = error instanceof ApiError ? withIssues(error) : error.message;
    if (error.status < 500 || (error.said !== null && PERSIAN_LETTER.test(error.said))) return { text: full, detail: null };
    return { text: SERVER_ERROR, detail: error.said === null ? String(error.status) : `${error.status} ${full}` };
  }
  if (error instanceof Error) return { text: error.message || UNKNOWN_ERROR, detail: null };
  return { text: UNKNOWN_ERROR, detail: null };
}

/** The message of a refusal, followed by the issues the service listed. */
function withIssues(error: ApiError): string {
  const issues = Array.isArray(error.body?.issues) ? error.body.issues : [];
  const texts = issues
    .map((issue) => (issue && typeof issue.message === "string" ? issue.message : null))
    .filter((text): text is string => text !== null);
  return texts.length > 0 ? `${error.message}: ${texts.join("، ")}` : error.message;
}

/** The Persian text shown to the user for anything a call may throw. */
export function errorText(error: unknown): string {
  return failureText(error).text;
}

/** The service's own words about a failure whose headline is the kit's, else null. */
export function errorDetail(error: unknown): string | null {
  return failureText(error).detail;
}
