import { brokerageRate, isWholeRate } from "./rules";

export const DEAL_KINDS = ["sale", "rent", "service"] as const;
export type DealKind = (typeof DEAL_KINDS)[number];
export const DEAL_LABEL: Record<DealKind, string> = {
  sale: "خرید و فروش",
  rent: "رهن و اجاره",
  service: "سایر معاملات",
};

/** Each side's default commission in basis points. */
export const DEFAULT_SIDE_BP: Record<DealKind, number> = { sale: 50, rent: 2500, service: 100 };

/** The share of a lease deposit that counts as rent (3 %). */
export const DEPOSIT_TO_RENT_BP = 300;

export const DEAL_STATUSES = ["draft", "signed", "cancelled"] as const;
export type DealStatus = (typeof DEAL_STATUSES)[number];
export const DEAL_STATUS_LABEL: Record<DealStatus, string> = {
  draft: "در حال مذاکره",
  signed: "قرارداد شد",
  cancelled: "فسخ/لغو",
};

export const CONSIGN_STATUSES = ["in-stock", "sold", "returned"] as const;
export type ConsignStatus = (typeof CONSIGN_STATUSES)[number];
export const CONSIGN_LABEL: Record<ConsignStatus, string> = {
  "in-stock": "موجود (امانی)",
  sold: "فروخته شد",
  returned: "مرجوع به صاحب کالا",
};

export interface DealAmounts {
  value?: bigint;
  rent?: bigint;
  deposit?: bigint;
}

export interface SideRates {
  seller: number | bigint;
  buyer: number | bigint;
}

export interface DealCommission {
  base: bigint;
  seller: bigint;
  buyer: bigint;
  total: bigint;
}

export interface ConsignmentTerms {
  commissionBp: number | bigint;
  /** The minimum commission. */
  fixedFee?: bigint;
  /** Tax on the commission; 0 for none. */
  vatBp: number | bigint;
}

export interface ConsignmentSettlement {
  fee: bigint;
  vat: bigint;
  /** What the owner of the goods is owed. */
  net: bigint;
}

export interface AgencySplit {
  commission: bigint;
  agentShare: bigint;
}

export interface AgencyLine {
  key: "receivables" | "payables" | "commission_income";
  party: "customer" | "agent" | null;
  debit?: bigint;
  credit?: bigint;
}

/** Rent plus the part of the deposit that counts as rent. */
function rentEquivalent(rent: bigint, deposit: bigint, rate: number | bigint = DEPOSIT_TO_RENT_BP): bigint {
  return rent + brokerageRate(deposit, rate);
}

function commissionBase(kind: DealKind | string, amounts: DealAmounts): bigint {
  if (kind === "rent") return rentEquivalent(amounts.rent ?? 0n, amounts.deposit ?? 0n);
  return amounts.value ?? 0n;
}

function dealCommission(kind: DealKind | string, amounts: DealAmounts, rates: SideRates): DealCommission {
  const base = commissionBase(kind, amounts);
  if (base <= 0n) throw new Error("مبلغ معامله لازم است");
  const seller = brokerageRate(base, rates.seller);
  const buyer = brokerageRate(base, rates.buyer);
  return { base, seller, buyer, total: seller + buyer };
}

function agentShare(commission: bigint, rate: number | bigint): bigint {
  return brokerageRate(commission, rate);
}

function consignmentSettle(sale: bigint, terms: ConsignmentTerms): ConsignmentSettlement {
  if (sale <= 0n) throw new Error("مبلغ فروش باید مثبت باشد");
  const byRate = brokerageRate(sale, terms.commissionBp);
  const fixedFee = terms.fixedFee ?? 0n;
  const fee = byRate > fixedFee ? byRate : fixedFee;
  const vat = brokerageRate(fee, terms.vatBp);
  const net = sale - fee - vat;
  if (net < 0n) throw new Error("حق‌العمل از مبلغ فروش بیشتر است");
  return { fee, vat, net };
}

function agencySplit(amount: bigint, rate: number | bigint): AgencySplit {
  if (amount <= 0n) throw new Error("مبلغ باید مثبت باشد");
  if (!isWholeRate(rate, 10000)) throw new Error("درصد کمیسیون نامعتبر است");
  // The agency's commission is truncated, never rounded: the agent keeps the rest.
  const commission = (amount * BigInt(rate)) / 10000n;
  return { commission, agentShare: amount - commission };
}

/** Voucher lines of an agency split; `collector` "office" when the office took the whole amount. */
function agencyLines(amount: bigint, rate: number | bigint, collector: string): AgencyLine[] {
  const split = agencySplit(amount, rate);
  const lines: AgencyLine[] =
    collector === "office"
      ? [
          { key: "receivables", party: "customer", debit: amount },
          { key: "payables", party: "agent", credit: split.agentShare },
          { key: "commission_income", party: null, credit: split.commission },
        ]
      : [
          { key: "payables", party: "agent", debit: split.commission },
          { key: "commission_income", party: null, credit: split.commission },
        ];
  return lines.filter((l) => (l.debit ?? l.credit ?? 0n) > 0n);
}

/** Commissions of brokerage deals, consignment settlement and agency splits. */
export const brokerageEngine = {
  DEAL_KINDS,
  DEAL_LABEL,
  DEFAULT_SIDE_BP,
  DEPOSIT_TO_RENT_BP,
  DEAL_STATUSES,
  DEAL_STATUS_LABEL,
  CONSIGN_STATUSES,
  CONSIGN_LABEL,
  rentEquivalent,
  commissionBase,
  dealCommission,
  agentShare,
  consignmentSettle,
  agencySplit,
  agencyLines,
} as const;
