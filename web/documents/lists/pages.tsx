"use client";

import { DocumentList } from "./DocumentList";

export const SalesInvoicesPage = () => <DocumentList type="sale" title="فاکتورهای فروش" />;
export const QuotesPage = () => <DocumentList type="quote" title="پیش‌فاکتورها" />;
export const SalesOrdersPage = () => <DocumentList type="sales-order" title="سفارش‌های فروش" />;
export const SalesReturnsPage = () => <DocumentList type="sale-return" title="برگشت از فروش" />;
export const PurchaseInvoicesPage = () => <DocumentList type="purchase" title="فاکتورهای خرید" />;
export const PurchaseOrdersPage = () => <DocumentList type="purchase-order" title="سفارش‌های خرید" />;
export const PurchaseReturnsPage = () => <DocumentList type="purchase-return" title="برگشت از خرید" />;
