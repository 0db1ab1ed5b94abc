import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { IMPORT_FILES_KEY } from "./FilesPage";
import type { ImportFile } from "./model";

/** GET /bazargani/files, kept as sent; the page reads its members. */
export const importFilesQuery = () => queryOptions({ queryKey: IMPORT_FILES_KEY, queryFn: () => apiRead(wireList(wireRecord<ImportFile>({})), "/bazargani/files") });
