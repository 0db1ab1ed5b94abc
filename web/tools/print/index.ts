export { PrintSettingsPage, editedTemplate, printTemplatesKey } from "./PrintSettingsPage";
export { sampleInvoice } from "./sample";
