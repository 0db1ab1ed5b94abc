export { InvoicePage, invoiceKey } from "./InvoicePage";
export { InvoiceEditor, type InvoiceEditorProps } from "./InvoiceEditor";
export { InvoiceView } from "./InvoiceView";
export { PREVIEW_DEBOUNCE_MS, useInvoicePreview } from "./usePreview";
export * from "./draft";
export { AmountRow } from "./AmountRow";
