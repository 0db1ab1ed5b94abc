import { z } from "zod";

export { authSessionSchema } from "@/frame/api/sessionSchemas";

/** The answer of a code request: whether the number is new (then a name is asked). */
export const codeRequestSchema = z.object({ isNewUser: z.boolean() });
