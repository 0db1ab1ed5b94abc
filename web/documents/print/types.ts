import type { RegionalSettings } from "@/framework/value";

/** Settings of a print template; every member may be absent. */
export interface PrintTemplateConfig {
  /** A line at the top (A4: above everything; receipt: under the business name). */
  header?: string;
  /** The last line; the receipt says "از خرید شما سپاسگزاریم" when it is empty. */
  footer?: string;
  /** A4 only: the base font is 13 px times this (1 when absent). */
  fontScale?: number;
  /** A4 only: the item's tax identifier under each line (shown unless false). */
  showTaxId?: boolean;
  /** A4 only: the two signature places (shown unless false). */
  showSignatures?: boolean;
}

/** A row of GET /print-templates: "invoice" for A4, "receipt" for roll paper. */
export interface PrintTemplate {
  id: string;
  kind: "invoice" | "receipt";
  name: string;
  isDefault: boolean;
  config: PrintTemplateConfig | null;
}

/** The business as the printed document names it. */
export interface PrintBusiness {
  name: string;
  legalName: string;
  economicCode: string;
  nationalId?: string;
  phone: string;
  address: string;
  /** Without it, or in Persian with the Jalali calendar, the A4 has no second date line. */
  regional?: RegionalSettings;
}

/** "a4", or a roll width: "80" prints 72 mm wide, "58" (and any other value) 48 mm. */
export type PrintSize = "a4" | "80" | "58" | (string & {});

/** The template a print uses: the first default one, else the first, else none. */
export function chooseTemplate(templates: readonly PrintTemplate[] | null | undefined): PrintTemplateConfig {
  const list = templates ?? [];
  return (list.find((t) => t.isDefault) ?? list[0])?.config ?? {};
}
