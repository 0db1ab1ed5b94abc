import { z } from "zod";

/** A label the service may send as text or as a number (a card or file number, a count); drawn as it is. */
export const textOrNumber = z.union([z.string(), z.number().finite()]);

/** A person as a record carries it: the name is what the pages draw. */
export const personName = z.object({ displayName: z.string() }).passthrough();
