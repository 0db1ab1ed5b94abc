export { InvoicePrintView, RECEIPT_THANKS, type InvoicePrintViewProps } from "./InvoicePrintView";
export { InvoicePrintPage, AUTO_PRINT_MS } from "./InvoicePrintPage";
export { chooseTemplate, type PrintTemplate, type PrintTemplateConfig, type PrintBusiness, type PrintSize } from "./types";
