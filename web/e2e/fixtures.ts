// Answers of the stubbed service shared by the page tests (MSW) and the
// browser tests (Playwright route handlers), so both speak the same shapes.
import type { AuthSession } from "@/frame/api";
import type { TenantContext } from "@/frame/session";
import type { TenantSummary } from "@/frame/login/BusinessesPage";

export const loginSession: AuthSession = {
  accessToken: "access-e2e",
  refreshToken: "refresh-e2e",
  user: { id: "user-7", fullName: "مریم رضایی", mobile: "09121234567" },
};

/** POST /auth/otp/request for a user who already has an account. */
export const otpRequestAnswer = { isNewUser: false };

/** GET /tenants/mine: two travel agencies and a business of another edition. */
export const myTenants: TenantSummary[] = [
  { id: "t-safar-1", name: "آژانس سفرهای آبی", role: "مالک", productId: "safar" },
  { id: "t-gold-1", name: "طلافروشی زرین", role: "حسابدار", productId: "gold" },
  { id: "t-safar-2", name: "گردشگری کوه و دشت", role: "فروشنده", productId: "safar" },
];

/** GET /tenant of the chosen agency. */
export function agencyContext(overrides: Partial<TenantContext> = {}): TenantContext {
  return {
    tenant: {
      name: "آژانس سفرهای آبی",
      legalName: "شرکت سفرهای آبی",
      nationalId: "10101010101",
      economicCode: "411111111111",
      mode: "accountant",
      settings: {
        tax: { vatEnabled: true },
        sales: { roundStep: "1" },
        inventory: { costingMethod: "average", allowNegativeStock: false },
        contact: { phone: "02100000000", address: "تهران", postalCode: "1111111111" },
        regional: { locale: "fa", calendar: "jalali", timeZone: "Asia/Tehran" },
      },
    },
    me: { permissions: ["*"], mode: "accountant", role: "مالک" },
    archetypes: ["N"],
    archetypeChoice: false,
    fiscalYears: [{ id: "fy-1404", title: "۱۴۰۴", status: "open" }],
    ...overrides,
  };
}

/** GET /search: one record of each kind. */
export const searchAnswer = {
  items: [{ id: "i1", name: "تور کیش", salePrice: "12500000" }],
  persons: [
    { id: "p1", displayName: "علی کریمی", mobile: "09123334444", detailAccountId: "d-55" },
    { id: "p2", displayName: "علی صادقی", mobile: "09125556666", detailAccountId: null },
  ],
  invoices: [{ id: "inv-9", type: "sale", number: 1024, total: "3500000" }],
  vouchers: [{ id: "v-3", number: 77, description: "سند افتتاحیه" }],
};

export const emptySearchAnswer = { items: [], persons: [], invoices: [], vouchers: [] };
