import { stubApi, testTenantContext } from "@/test";
import type { Account, CostCenter, Currency, DetailAccount, Project } from "@/accounting/lookups";

/** An account of the test chart; members not given take a plain subsidiary account's. */
export function account(over: Partial<Account> & Pick<Account, "id" | "code" | "name">): Account {
  return {
    level: 3,
    parentId: null,
    type: "asset",
    nature: "debit",
    requiresDetail: false,
    detailTypes: [],
    requiresCostCenter: false,
    currency: null,
    isActive: true,
    isSystem: false,
    systemKey: null,
    ...over,
  };
}

export const ACCOUNTS: Account[] = [
  account({ id: "g1", code: "1", name: "دارایی‌های جاری", level: 1 }),
  account({ id: "l11", code: "11", name: "موجودی نقد", level: 2, parentId: "g1" }),
  account({ id: "a-cash", code: "1101", name: "صندوق", parentId: "l11", detailTypes: ["cashbox"] }),
  account({ id: "a-bank", code: "1102", name: "بانک ملت", parentId: "l11" }),
  account({ id: "a-usd", code: "1103", name: "حساب ارزی", parentId: "l11", currency: "USD" }),
  account({ id: "a-old", code: "1109", name: "حساب غیرفعال", parentId: "l11", isActive: false }),
  account({ id: "g6", code: "6", name: "درآمدها", level: 1, type: "revenue", nature: "credit" }),
  account({ id: "l61", code: "61", name: "فروش", level: 2, parentId: "g6", type: "revenue", nature: "credit" }),
  account({ id: "a-sales", code: "6101", name: "فروش کالا", parentId: "l61", type: "revenue", nature: "credit", requiresCostCenter: true }),
];

export const DETAILS: DetailAccount[] = [
  { id: "d-box", code: "301", name: "صندوق مرکزی", type: "cashbox", isActive: true },
  { id: "d-ali", code: "101", name: "علی رضایی", type: "person", isActive: true },
];

export const COST_CENTERS: CostCenter[] = [
  { id: "cc1", code: "10", name: "فروشگاه", isActive: true },
  { id: "cc2", code: "20", name: "انبار", isActive: false },
];

export const PROJECTS: Project[] = [{ id: "p1", code: "7", name: "نمایشگاه", isActive: true }];

export const CURRENCIES: Currency[] = [
  { id: "c-usd", code: "USD", name: "دلار آمریکا", rate: "600000", rateDate: "2025-01-01" },
  { id: "c-eur", code: "EUR", name: "یورو", rate: null, rateDate: null },
];

/** Stubs the five shared accounting lists. */
export function stubLookups(over: { accounts?: Account[]; currencies?: Currency[] } = {}) {
  return {
    accounts: stubApi("get", "/accounting/accounts", over.accounts ?? ACCOUNTS),
    details: stubApi("get", "/accounting/details", DETAILS),
    costCenters: stubApi("get", "/accounting/cost-centers", COST_CENTERS),
    projects: stubApi("get", "/accounting/projects", PROJECTS),
    currencies: stubApi("get", "/finance/currencies", over.currencies ?? CURRENCIES),
  };
}

/** A business context holding only the given permissions (and no fiscal year when `year` is null). */
export function contextWith(permissions: string[], year: string | null = "fy-1404") {
  return testTenantContext({
    me: { permissions, mode: "accountant", role: "حسابدار" },
    fiscalYears: year ? [{ id: year, title: "۱۴۰۴", status: "open" }] : [],
  });
}
