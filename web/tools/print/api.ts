import type { QueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { printTemplateKeys } from "@/documents/print/queries";
import type { PrintTemplateConfig } from "@/documents/print/types";

/** The printouts whose template this page edits. */
export type PrintKind = "invoice" | "receipt";

/** What a template's save sends: the edited one's id (none for the first), its kind, name and settings, as the default. */
export interface PrintTemplateBody {
  id?: string;
  kind: PrintKind;
  name: string;
  config: PrintTemplateConfig;
  isDefault: true;
}

/** POST /print-templates: saves (or first makes) the default template of a kind; then `printTemplateSaved`. */
export async function savePrintTemplate(body: PrintTemplateBody): Promise<void> {
  await apiRequest("/print-templates", { method: "POST", body });
}

/** After a template was saved: that kind's templates go stale. */
export const printTemplateSaved = (qc: QueryClient, kind: PrintKind) => invalidateAfterWrite(qc, printTemplateKeys.kind(kind));
