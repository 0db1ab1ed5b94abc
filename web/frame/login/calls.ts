// What the login form needs only once a form is sent (it loads it on its own).
export { apiRead } from "@/frame/api/answers";
export { toLatinDigits } from "@/framework/value";
export { authSessionSchema, codeRequestSchema } from "./answers";
