/**
 * Cache keys of the inventory and payroll lists. Pages that change stock,
 * items or employees mark the keys beginning with these stale.
 */
export const STOCK_BALANCES_KEY = "stock-balances";
export const STOCK_DOCS_KEY = "stock-docs";
export const ITEMS_KEY = "items";
export const EMPLOYEES_KEY = "employees";
export const KARDEX_KEY = "kardex";
