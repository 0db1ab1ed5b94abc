import type { EntityId, IsoDateText, RialText, StatusLabel } from "@/shared/vocabulary";

/** Field `type` of an account. */
export type AccountType = "asset" | "liability" | "equity" | "revenue" | "expense" | "cogs" | "memo";

/** Field `type` of a subsidiary-ledger entry, and the members of an account's `detailTypes`. */
export type DetailType = "person" | "bank" | "cashbox" | "employee" | "asset" | "other";

export type VoucherStatus = "draft" | "temporary" | "final";

export type VoucherKind = "manual" | "auto" | "opening" | "closing" | "close-temp" | "reversal";

export type AccountNature = "debit" | "credit" | "none";

/** 1 group, 2 ledger account, 3 subsidiary account (only level 3 takes voucher lines). */
export type AccountLevel = 1 | 2 | 3;

/**
 * Foreign amount in hundredths of the currency unit as the service writes it:
 * a JSON number. Pages hold it as the value kit's big integer (`FxAmount`).
 */
export type FxAmountWire = number;

/** A node of the three-level chart of accounts. */
export interface Account {
  id: EntityId;
  /** Text of digits. */
  code: string;
  name: string;
  level: AccountLevel;
  parentId: EntityId | null;
  type: AccountType;
  nature: AccountNature;
  requiresDetail: boolean;
  /** Empty means any type. */
  detailTypes: DetailType[];
  requiresCostCenter: boolean;
  /** A foreign-currency account's currency code, else null. */
  currency: string | null;
  isActive: boolean;
  /** The code of a system account cannot be changed. */
  isSystem: boolean;
  /** Set on accounts the service posts to itself; these cannot be deactivated. */
  systemKey: string | null;
}

/** A subsidiary-ledger entry. */
export interface DetailAccount {
  id: EntityId;
  code: string;
  name: string;
  type: DetailType;
  isActive: boolean;
}

export interface CostCenter {
  id: EntityId;
  code: string;
  name: string;
  isActive: boolean;
}

export interface Project {
  id: EntityId;
  code: string;
  name: string;
  isActive: boolean;
}

export interface Currency {
  id: EntityId;
  /** Such as "USD". */
  code: string;
  name: string;
  /** Rials for one unit, the latest rate recorded; null when none. */
  rate: RialText | null;
  rateDate: IsoDateText | null;
}

/** One row of a voucher, the same on reading and writing. */
export interface VoucherLine {
  accountId: EntityId;
  detailId: EntityId | null;
  debit: RialText;
  credit: RialText;
  description: string;
  costCenterId: EntityId | null;
  projectId: EntityId | null;
  currency?: string | null;
  fxAmount?: FxAmountWire | null;
  fxRate?: RialText | null;
}

export interface Voucher {
  id: EntityId;
  /** Always shown with Persian digits. */
  number: number;
  date: IsoDateText;
  description: string;
  status: VoucherStatus;
  kind: VoucherKind;
  reversedById: EntityId | null;
  lines: VoucherLine[];
}

/** A row of the voucher list. */
export interface VoucherRow {
  id: EntityId;
  number: number;
  date: IsoDateText;
  description: string;
  kind: VoucherKind;
  status: VoucherStatus;
  totalDebit: RialText;
}

export const ACCOUNT_TYPE_LABELS: Readonly<Record<AccountType, string>> = Object.freeze({
  asset: "دارایی",
  liability: "بدهی",
  equity: "حقوق مالکانه",
  revenue: "درآمد",
  expense: "هزینه",
  cogs: "بهای تمام‌شده",
  memo: "انتظامی",
});

export const DETAIL_TYPE_LABELS: Readonly<Record<DetailType, string>> = Object.freeze({
  person: "شخص",
  bank: "بانک",
  cashbox: "صندوق",
  employee: "کارمند",
  asset: "دارایی",
  other: "سایر",
});

/** Label and badge tone of each voucher status, in the order of the status filter. */
export const VOUCHER_STATUS: Readonly<Record<VoucherStatus, StatusLabel>> = Object.freeze({
  draft: { label: "پیش‌نویس", tone: "neutral" },
  temporary: { label: "موقت", tone: "amber" },
  final: { label: "قطعی", tone: "green" },
});

export const VOUCHER_KIND_LABELS: Readonly<Record<VoucherKind, string>> = Object.freeze({
  manual: "دستی",
  auto: "خودکار",
  opening: "افتتاحیه",
  closing: "اختتامیه",
  "close-temp": "بستن حساب‌های موقت",
  reversal: "معکوس",
});

/** Level names of the chart: 1 group, 2 ledger account, 3 subsidiary account. */
export const ACCOUNT_LEVEL_LABELS: Readonly<Record<AccountLevel, string>> = Object.freeze({
  1: "گروه",
  2: "کل",
  3: "معین",
});
