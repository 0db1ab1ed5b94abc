/** What a refused request carries, as far as the front end reads it. */
export interface ApiErrorBody {
  code?: string;
  message?: string | string[];
  issues?: { message: string }[];
  /** Code-specific members (e.g. `discountBp` for "DISCOUNT_LIMIT"). */
  [member: string]: unknown;
}

/** Every failed call to the service. Status 0 with code "NETWORK": unreachable. */
export class ApiError extends Error {
  readonly status: number;
  readonly code: string | undefined;
  readonly body: ApiErrorBody | null;

  constructor(status: number, code: string | undefined, message: string, body: ApiErrorBody | null) {
    super(message);
    this.name = "ApiError";
    this.status = status;
    this.code = code;
    this.body = body;
  }
}

export const NETWORK_MESSAGE = "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید.";
export const UNKNOWN_ERROR = "خطای ناشناخته";

/** The status text used when the service gives no message ("خطای 500"). */
export function statusMessage(status: number): string {
  return `خطای ${status}`;
}

/** The Persian text shown to the user for anything a call may throw. */
export function errorText(error: unknown): string {
  if (error instanceof ApiError) {
    const issues = Array.isArray(error.body?.issues) ? error.body.issues : [];
    const texts = issues
      .map((issue) => (issue && typeof issue.message === "string" ? issue.message : null))
      .filter((text): text is string => text !== null);
    return texts.length > 0 ? `${error.message}: ${texts.join("، ")}` : error.message;
  }
  if (error instanceof Error) return error.message;
  return UNKNOWN_ERROR;
}
