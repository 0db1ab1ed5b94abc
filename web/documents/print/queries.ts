import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { PrintTemplate } from "./types";

const templateListSchema = wireList(
  wireRecord<PrintTemplate>({ id: entityId, kind: z.string(), name: z.string(), config: z.object({}).passthrough().nullable().optional() }),
);

/** The keys of the print templates; the template settings page keeps the same ones. */
export const printTemplateKeys = {
  all: ["print-templates"] as const,
  kind: (kind: PrintTemplate["kind"]) => ["print-templates", kind] as const,
};

/** The templates of one paper: "invoice" for A4, "receipt" for roll paper. */
export const printTemplatesQuery = (kind: PrintTemplate["kind"]) =>
  queryOptions({ queryKey: printTemplateKeys.kind(kind), queryFn: () => apiRead(templateListSchema, "/print-templates", { query: { kind } }) });
