import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { ImportFile } from "./model";

export const IMPORT_FILES_KEY = ["import-files"] as const;
/** What a write to an import file makes stale. */
export const WRITES = [IMPORT_FILES_KEY];

/** GET /bazargani/files, kept as sent; the page reads its members. */
export const importFilesQuery = () => queryOptions({ queryKey: IMPORT_FILES_KEY, queryFn: () => apiRead(wireList(wireRecord<ImportFile>({})), "/bazargani/files") });
