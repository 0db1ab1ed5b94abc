/**
 * The point-of-sale cart: adding scanned items, quantity steps, the totals
 * with the active promotions and tax, and the quick-sale request. Pure
 * functions; the page holds the state.
 */

import { computeTotals, qtyTimesFactor, type DocumentTotals } from "@/framework/sales";
import { clockIn, evaluatePromotions, type Promotion, type PromotionClock, type PromotionResult } from "@/framework/promotions";
import { foldNumberText, mulScaled, parseScaled, readTypedNumber, splitList, toLatinDigits, type IsoDate, type TypedNumber } from "@/framework/value";
import type { InstallmentPlan, SerializedPayment } from "@/shared/settlement";
import type { LocalStockEntry } from "@/devices-pos/offline";

/** A unit an item is sold in besides its main unit. */
export interface PosItemUnit {
  unitId: string;
  /** How many main units one such unit holds (decimal text, up to 6 decimals). */
  factor: string | number;
  /** The item's own sale price in this unit, when it has one. */
  salePrice?: string | number | null;
  [member: string]: unknown;
}

/** An item as the service (or the offline store) gives it; the members the cart reads. */
export interface PosItem {
  id: string;
  name: string;
  code?: string | null;
  salePrice?: string | number | null;
  categoryId?: string | null;
  trackInventory?: boolean | null;
  /** "serial" for serial-tracked items. */
  tracking?: string | null;
  units?: PosItemUnit[] | null;
  vatExempt?: boolean | null;
  vatRateBp?: number | null;
  stockQty?: string | number | null;
  [member: string]: unknown;
}

/** A customer as the cart reads it. */
export interface PosCustomer {
  id: string;
  displayName: string;
  mobile?: string | null;
  [member: string]: unknown;
}

/** One row of the cart, in the order added. */
export interface PosCartLine {
  key: string;
  item: PosItem;
  /** The unit the item was scanned in; "" is the item's main unit. */
  unitId: string;
  unitPrice: bigint;
  /** The quantity as typed: ASCII digits, "." and the grouping marks only (see `cleanQtyText`). */
  qty: string;
  /** A manual line discount; the page offers no input for it. */
  discount: bigint | null;
  /** Serial or IMEI numbers typed for a serial-tracked item. */
  serials: string;
}

/** The tax setting of the business: whether VAT applies and the first rate of the list. */
export interface PosTax {
  enabled: boolean;
  rate: number;
}

const readMoney = (value: unknown): bigint => {
  if (value === null || value === undefined || value === "") return 0n;
  return parseScaled(typeof value === "bigint" ? value : String(value), 0);
};

/** A sold line's quantity in thousandths; a line is sold only once its quantity reads above zero. */
function qtyOf(text: string): bigint {
  const read = readCartQty(text);
  return read.ok && read.value !== null ? read.value : 0n;
}


export const isSerialTracked = (item: PosItem) => item.tracking === "serial";

/** The unit record of a line's unit, or undefined for the main unit or an unknown unit. */
export function findUnit(item: PosItem, unitId: string): PosItemUnit | undefined {
  if (!unitId) return undefined;
  return (item.units ?? []).find((u) => u?.unitId === unitId);
}

/**
 * The price of one `unitId` of the item: the item's own price for that unit
 * when it carries one, else the sale price times the unit's factor (so a box
 * of 12 is not sold at the price of one piece). The main unit, or a unit the
 * item does not list, takes the sale price.
 */
export function unitPriceFor(item: PosItem, unitId: string): bigint {
  const base = readMoney(item.salePrice);
  const unit = findUnit(item, unitId);
  if (!unit) return base;
  if (unit.salePrice !== null && unit.salePrice !== undefined && unit.salePrice !== "") return readMoney(unit.salePrice);
  return mulScaled(base, parseScaled(String(unit.factor), 6), 6, "half-up");
}

/**
 * What the quantity box keeps of the typed text: Persian and Arabic digits
 * folded, "٫" written ".", the grouping marks "," and "٬" kept, every other
 * character dropped. It only cleans: the reading is the kit's (`readCartQty`),
 * which refuses a mark that does not group by threes ("1,5") rather than see
 * 15 in it.
 */
export function cleanQtyText(typed: string): string {
  return toLatinDigits(String(typed)).replace(/\u066B/g, ".").replace(/[^0-9.,\u066C]/g, "");
}

/** A line's quantity as the kit reads every typed quantity. */
export function readCartQty(text: string): TypedNumber {
  return readTypedNumber(text, "quantity");
}

/** The quantity text as an exact decimal of any precision (for the steps), or null when it is no number. */
function exactQty(text: string): { digits: bigint; scale: number } | null {
  const s = foldNumberText(cleanQtyText(text));
  if (!/^(\d+\.?\d*|\.\d+)$/.test(s)) return null;
  const dot = s.indexOf(".");
  const scale = dot < 0 ? 0 : s.length - dot - 1;
  return { digits: BigInt(s.replace(".", "") || "0"), scale };
}

function exactToText(digits: bigint, scale: number): string {
  if (scale === 0) return digits.toString();
  const p = 10n ** BigInt(scale);
  const whole = digits / p;
  const frac = (digits % p).toString().padStart(scale, "0").replace(/0+$/, "");
  return frac ? `${whole}.${frac}` : whole.toString();
}

/** Whether the typed quantity, read as a number, is above zero. */
export function qtyAboveZero(text: string): boolean {
  const q = readCartQty(text);
  return q.ok && q.value !== null && q.value > 0n;
}

/**
 * The quantity moved by `delta` whole units and written back as a number
 * (1.5 + 1 gives "2.5"); never below 0. A text that is no number counts as 0.
 */
export function stepQty(text: string, delta: number): string {
  const q = exactQty(text) ?? { digits: 0n, scale: 0 };
  const next = q.digits + BigInt(delta) * 10n ** BigInt(q.scale);
  return exactToText(next < 0n ? 0n : next, q.scale);
}

/** A fresh random key for a cart row. */
export function newLineKey(): string {
  const c = globalThis.crypto;
  if (typeof c?.randomUUID === "function") return c.randomUUID();
  return `${Date.now()}-${Math.random()}`;
}

/**
 * Adds an item: a weighed quantity always makes a new line; otherwise a line
 * of the same item and unit (not serial-tracked) goes up by one; otherwise a
 * new line of quantity 1 priced for its unit.
 */
export function addToCart(
  lines: readonly PosCartLine[],
  item: PosItem,
  unitId = "",
  qty?: string | null,
  makeKey: () => string = newLineKey,
): PosCartLine[] {
  const fresh = (q: string): PosCartLine => ({
    key: makeKey(),
    item,
    unitId,
    unitPrice: unitPriceFor(item, unitId),
    qty: q,
    discount: null,
    serials: "",
  });
  if (qty !== undefined && qty !== null) return [...lines, fresh(cleanQtyText(String(qty)))];
  if (!isSerialTracked(item)) {
    const at = lines.findIndex((l) => l.item.id === item.id && l.unitId === unitId);
    if (at >= 0) return lines.map((l, i) => (i === at ? { ...l, qty: stepQty(l.qty, 1) } : l));
  }
  return [...lines, fresh("1")];
}

export interface CartTotalsInput {
  lines: readonly PosCartLine[];
  invoiceDiscount: bigint | null;
  tax: PosTax;
  promotions: readonly Promotion[];
  /** The chosen customer is a club member (has a mobile number). */
  member: boolean;
  clock?: PromotionClock;
}

export type CartTotals =
  /** No line has a quantity above zero. */
  | { state: "none" }
  | { state: "error"; message: string }
  | {
      state: "ok";
      totals: DocumentTotals;
      promotions: PromotionResult | null;
      /** For each cart line, its index in `totals.lines`, or -1 when it takes no part. */
      index: number[];
    };

/** The totals of the cart; see `CartTotals`. */
export function cartTotals(input: CartTotalsInput): CartTotals {
  const index: number[] = [];
  const sold: PosCartLine[] = [];
  // A quantity the reader refuses holds the sale back with its message; it is never left out quietly.
  for (const line of input.lines) {
    const read = readCartQty(line.qty);
    if (!read.ok) return { state: "error", message: read.error };
  }
  for (const line of input.lines) {
    if (qtyAboveZero(line.qty)) {
      index.push(sold.length);
      sold.push(line);
    } else index.push(-1);
  }
  if (sold.length === 0) return { state: "none" };
  try {
    const qtys = sold.map((l) => qtyOf(l.qty));
    let promotions: PromotionResult | null = null;
    if (input.promotions.length > 0) {
      promotions = evaluatePromotions(
        sold.map((l, i) => ({
          itemId: l.item.id,
          categoryId: l.item.categoryId ?? null,
          qty: qtys[i],
          unitPrice: l.unitPrice,
          manual: l.discount !== null,
          manualDiscount: l.discount,
        })),
        input.promotions,
        input.clock ?? clockIn(new Date(), "Asia/Tehran"),
        input.member,
      );
    }
    const totals = computeTotals({
      lines: sold.map((l, i) => {
        const promo = promotions?.lines[i].discount ?? 0n;
        const taxBp =
          !input.tax.enabled || l.item.vatExempt ? 0 : (l.item.vatRateBp ?? input.tax.rate);
        return { qty: qtys[i], unitPrice: l.unitPrice, discount: promo !== 0n ? promo : l.discount, taxBp };
      }),
      discount: (input.invoiceDiscount ?? 0n) + (promotions?.basket?.discount ?? 0n),
    });
    return { state: "ok", totals, promotions, index };
  } catch (error) {
    return { state: "error", message: error instanceof Error ? error.message : String(error) };
  }
}

/** A made-up item for `warmCart`: it is never shown nor sent. */
const WARM_ITEM: PosItem = { id: "", name: "", salePrice: "1" };

/**
 * Runs what a scan runs on the cart (adding a row, the totals with the given
 * promotions and tax) once on a made-up item and drops the totals, so the
 * code's first run is paid while the page is idle, not by the first scan.
 * Gives back the made-up line, for a page that warms its row the same way.
 */
export function warmCart(tax: PosTax, promotions: readonly Promotion[]): PosCartLine {
  const lines = addToCart(addToCart([], WARM_ITEM), WARM_ITEM);
  cartTotals({ lines, invoiceDiscount: null, tax, promotions, member: false });
  return lines[0];
}

/** Serial numbers as typed, split at white space, "," and "،"; empty pieces dropped. */
export function splitSerials(text: string): string[] {
  return splitList(text);
}

export interface QuickSaleLine {
  itemId: string;
  unitId: string | null;
  qty: string;
  unitPrice: string;
  discount: string | null;
  serials?: string[];
}

/**
 * The body of POST /invoices/quick; every amount is a decimal string. The key
 * and the approval are put in by the submission that sends it.
 */
export interface QuickSaleRequest {
  type: "sale";
  date: IsoDate;
  personId: string | null;
  discount: string | null;
  opId: string;
  lines: QuickSaleLine[];
  payments: SerializedPayment[];
  installments?: InstallmentPlan;
  approvalId?: string;
}

export interface SaleInput {
  lines: readonly PosCartLine[];
  customer: PosCustomer | null;
  invoiceDiscount: bigint | null;
  date: IsoDate;
  payments: SerializedPayment[];
  plan?: InstallmentPlan;
}

/** The quick sale without its key: what the key of a sale is bound to. */
export type QuickSaleBody = Omit<QuickSaleRequest, "opId" | "approvalId">;

/**
 * The quick sale: the lines whose quantity is above zero, in cart order, with
 * the typed invoice discount only (promotion discounts are not sent).
 */
export function buildSaleRequest(input: SaleInput): QuickSaleBody {
  const body: QuickSaleBody = {
    type: "sale",
    date: input.date,
    personId: input.customer?.id ?? null,
    discount: input.invoiceDiscount === null ? null : input.invoiceDiscount.toString(),
    lines: input.lines
      .filter((l) => qtyAboveZero(l.qty))
      .map((l) => {
        const line: QuickSaleLine = {
          itemId: l.item.id,
          unitId: l.unitId || null,
          // As typed, once read: Latin digits without grouping marks ("1.250" stays "1.250").
          qty: foldNumberText(l.qty),
          unitPrice: l.unitPrice.toString(),
          discount: l.discount === null ? null : l.discount.toString(),
        };
        const serials = splitSerials(l.serials);
        if (l.serials.trim() !== "") line.serials = serials;
        return line;
      }),
    payments: input.payments,
  };
  if (input.plan) body.installments = input.plan;
  return body;
}

/**
 * What an offline sale takes from the device's own stock row: for each sold
 * line of a stock-tracked item, its quantity in thousandths of the main unit.
 */
export function localStockFor(lines: readonly PosCartLine[]): LocalStockEntry[] {
  return lines
    .filter((l) => l.item.trackInventory && qtyAboveZero(l.qty))
    .map((l) => {
      const unit = findUnit(l.item, l.unitId);
      const factor = unit ? parseScaled(String(unit.factor), 6) : 1_000_000n;
      return { itemId: l.item.id, warehouseId: "", qty: qtyTimesFactor(qtyOf(l.qty), factor) };
    });
}
