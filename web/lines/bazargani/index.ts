export { FilesPage, IMPORT_FILES_KEY } from "./FilesPage";
export { BAZARGANI_CONFIG, BAZARGANI_DEMO, BAZARGANI_LINE } from "./config";
export * from "./model";
