"use client";

import { useQuery } from "@tanstack/react-query";
import { apiRead, type QueryValue } from "@/frame/api";
import { scaledToText, toPersianDecimal, type BasisPoints } from "@/framework/value";
import { itemPageSchema, personPageSchema } from "./schemas";
import {
  itemCategoriesQuery,
  itemsForSelectQuery,
  lookupKeys,
  personGroupsQuery,
  priceLevelsQuery,
  unitsQuery,
  warehousesQuery,
} from "./queries";

export type EntityId = string;
/** A quantity as the service sends it: decimal text (or a plain number). */
export type QuantityText = string;

export type PersonKind = "individual" | "legal";
export type PersonRole = "customer" | "supplier" | "partner" | "marketer" | "employee" | "other";

/** The roles, in the order the forms list them. */
export const PERSON_ROLE_LABELS: Readonly<Record<PersonRole, string>> = Object.freeze({
  customer: "مشتری",
  supplier: "تأمین‌کننده",
  partner: "شریک",
  marketer: "بازاریاب",
  employee: "کارمند",
  other: "سایر",
});
export const PERSON_ROLES = Object.keys(PERSON_ROLE_LABELS) as PersonRole[];

export interface Person {
  id: EntityId;
  code: string;
  kind: PersonKind;
  firstName: string | null;
  lastName: string | null;
  companyName: string | null;
  /** Made by the service. */
  displayName: string;
  mobile: string | null;
  phone: string | null;
  nationalId: string | null;
  economicCode: string | null;
  city: string | null;
  address: string | null;
  postalCode: string | null;
  roles: PersonRole[];
  priceLevelId: EntityId | null;
  groupId: EntityId | null;
  /** Rials as decimal text; null = unlimited. */
  creditLimit: string | null;
  notes: string | null;
  customFields: Record<string, unknown> | null;
  detailAccountId?: EntityId | null;
  tags?: string[];
  /** Only in lists asked `withBalance`. */
  balance?: string;
}

export interface Item {
  id: EntityId;
  code: string;
  name: string;
  kind: "goods" | "service";
  baseUnitId: EntityId | null;
  units: { unitId: EntityId; factor: string }[];
  tracking: "none" | "serial" | "batch" | null;
  hasExpiry: boolean;
  stockQty?: QuantityText | null;
  salePrice: string;
  /** The price of the last purchase, when the item was ever bought. */
  lastPurchasePrice?: string | null;
  /** Whether stock is kept for the item (a service has none). */
  trackInventory?: boolean;
  /** The item's identifier at the tax authority. */
  taxId?: string | null;
  [member: string]: unknown;
}

export interface Unit {
  id: EntityId;
  name: string;
}
export interface ItemCategory {
  id: EntityId;
  name: string;
}
export interface PriceLevel {
  id: EntityId;
  name: string;
}
export interface PersonGroup {
  id: EntityId;
  name: string;
}
export interface Warehouse {
  id: EntityId;
  code: string;
  name: string;
  isActive: boolean;
  isDefault: boolean;
}

export type StockDocKind = "opening" | "transfer" | "adjustment" | "receipt" | "issue";

/** The stock-document kinds, in this order. */
export const STOCK_DOC_KINDS: ReadonlyArray<{ value: StockDocKind; label: string }> = Object.freeze([
  { value: "opening", label: "موجودی اول دوره" },
  { value: "transfer", label: "انتقال بین انبار" },
  { value: "adjustment", label: "تعدیل موجودی" },
  { value: "receipt", label: "رسید انبار" },
  { value: "issue", label: "حواله انبار (مصرف)" },
]);

/** An employee's personnel file. */
export interface Employee {
  id: EntityId;
  code?: string;
  firstName: string;
  lastName: string;
  fatherName: string | null;
  gender: "male" | "female";
  nationalId: string | null;
  idNumber: string | null;
  /** IsoDate; the service may send a longer timestamp. */
  birthDate: string | null;
  hireDate: string | null;
  birthPlace: string | null;
  mobile: string | null;
  jobTitle: string | null;
  jobCode: string | null;
  insuranceNo: string | null;
  bankName: string | null;
  sheba: string | null;
  cardNo: string | null;
  married: boolean;
  children: number;
  insured: boolean;
  taxExempt: boolean;
  commissionBp: BasisPoints;
  /** Rials as decimal text. */
  missionDaily: string;
  priorServiceDays: number;
  leaveBalance: number;
  notes: string | null;
}

/** How many records a pick list asks for. */
export const LOOKUP_TAKE = 20;

/** People matching the text (the first 20 for an empty text), optionally of one role. */
export async function lookupPersons(search: string, role?: PersonRole | null): Promise<Person[]> {
  const answer = await apiRead(personPageSchema, "/persons", { query: { search, role, take: LOOKUP_TAKE } });
  return answer.items;
}

/** Items matching the text; `extra` adds query members (e.g. `kind` "goods") and may replace `take`. */
export async function lookupItems(search: string, extra: Record<string, QueryValue> = {}): Promise<Item[]> {
  const answer = await apiRead(itemPageSchema, "/items", { query: { search, take: LOOKUP_TAKE, ...extra } });
  return answer.items;
}

export { ITEMS_FOR_SELECT_TAKE } from "./queries";

/**
 * The items a line page offers in its selects (the first 500), cached under
 * the page's own key. A failed request is the query's error: the page shows
 * it with a retry, never an empty select.
 */
export function useItemsForSelect() {
  return useQuery(itemsForSelectQuery());
}

export const UNITS_KEY = lookupKeys.units;
export const ITEM_CATEGORIES_KEY = lookupKeys.itemCategories;
export const WAREHOUSES_KEY = lookupKeys.warehouses;
export const PRICE_LEVELS_KEY = lookupKeys.priceLevels;
export const PERSON_GROUPS_KEY = lookupKeys.personGroups;

export function useUnits() {
  return useQuery(unitsQuery());
}

export function useItemCategories() {
  return useQuery(itemCategoriesQuery());
}

export function useWarehouses() {
  return useQuery(warehousesQuery());
}

export function usePriceLevels() {
  return useQuery(priceLevelsQuery());
}

export function usePersonGroups() {
  return useQuery(personGroupsQuery());
}

/**
 * A quantity for the screen: "—" for none; trailing fraction zeros (and a bare
 * point) dropped; Persian digits with "٫" as the point. A big integer is a
 * `Quantity` of the value kit, in thousandths.
 */
export function formatQty(qty: QuantityText | number | bigint | null | undefined): string {
  if (qty === null || qty === undefined) return "—";
  let text = typeof qty === "bigint" ? scaledToText(qty, 3) : String(qty);
  if (text.includes(".")) text = text.replace(/0+$/, "").replace(/\.$/, "");
  return toPersianDecimal(text);
}
