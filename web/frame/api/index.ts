export {
  ApiError,
  ServiceError,
  errorText,
  errorDetail,
  failureText,
  unreachableError,
  NETWORK_MESSAGE,
  SERVER_ERROR,
  statusMessage,
  type ApiErrorBody,
} from "./errors";
export { authStore, readAuthSession, readSessionUser, AUTH_KEY, TENANT_KEY, type AuthSession, type SessionUser } from "./auth";
export { authSessionSchema, sessionUserSchema } from "./sessionSchemas";
export { API_BASE, apiFetch, apiRequest, apiBlob, onSessionEnded, type LoginAgain, type QueryValue, type RequestOptions, type SendOptions } from "./client";
export { makeQueryClient, queryDefaults, sharedQueryClient, shouldRetry } from "./queryClient";
export { DASHBOARD_KEY, invalidateAfterWrite } from "./invalidate";
export { runInOrder, type InOrderResult } from "./runInOrder";
export { apiRead, checked, readAnswer, type AnswerSchema } from "./answers";
export { AnswerError, setAnswerReporter } from "./answerError";
