export { CasesPage } from "./CasesPage";
export { billPreview } from "./BillDialog";
export { entryData, showAttachment } from "./EntryForm";
export { groupClaims, customFormReady } from "./CasesCards";
