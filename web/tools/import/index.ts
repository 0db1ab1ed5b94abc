export { ImportPage, IMPORT_KINDS, resultLine, type ImportKind, type ImportResult } from "./ImportPage";
export { PreviewTable, PREVIEW_ROWS } from "./PreviewTable";
