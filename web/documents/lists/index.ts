export { DocumentList, rowRemaining, type InvoiceListRow, type InvoiceListPage } from "./DocumentList";
export { PhotoInvoice, draftFromReading, type InvoiceReading } from "./PhotoInvoice";
export {
  SalesInvoicesPage,
  QuotesPage,
  SalesOrdersPage,
  SalesReturnsPage,
  PurchaseInvoicesPage,
  PurchaseOrdersPage,
  PurchaseReturnsPage,
} from "./pages";
