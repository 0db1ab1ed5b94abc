import type { ZodType, ZodTypeDef } from "zod";
import { apiRequest, UNREADABLE_REPLY, type RequestOptions } from "./client";
import { plainCheck } from "./plainCheck";
import { AnswerError, reportAnswerError as report } from "./answerError";

export { AnswerError, setAnswerReporter } from "./answerError";

/** Any schema whose output is T, whatever it reads. */
export type AnswerSchema<T> = ZodType<T, ZodTypeDef, unknown>;

/** Reads `answer` through `schema`; throws (and reports) AnswerError when it does not match. */
export function readAnswer<T>(schema: AnswerSchema<T>, answer: unknown, where: string): T {
  // A schema that only checks reads a matching answer as the answer itself:
  // a long list is not copied row by row.
  const quick = plainCheck(schema);
  if (quick && quick(answer)) return answer as T;
  const result = schema.safeParse(answer);
  if (result.success) return result.data;
  const issues = result.error.issues
    .slice(0, 5)
    .map((issue) => `${issue.path.join(".") || "(root)"}: ${issue.message}`);
  const error = new AnswerError(where, issues);
  report(error);
  throw error;
}

/** A fetcher's answer checked on arrival: `checked(schema, "where")(await apiRequest(...))`. */
export function checked<T>(schema: AnswerSchema<T>, where: string): (answer: unknown) => T {
  return (answer) => readAnswer(schema, answer, where);
}

/** `apiRequest` whose answer is read through `schema` (reported under the path). */
export async function apiRead<T>(schema: AnswerSchema<T>, path: string, options?: RequestOptions): Promise<T> {
  return readAnswer(schema, await apiRequest(path, options), path);
}
