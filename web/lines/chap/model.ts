import { readTypedNumber } from "@/framework/value";

/** A row of the print shop's job list. */
export interface PrintJob {
  id: string;
  number: number | string;
  title: string;
  customer: string;
  spec: { qty: number; colors: number; sides: number };
  dueAt: string;
  late: boolean;
  total: string;
  remaining: string;
  margin: string;
  status: string;
  approvedBy?: string | null;
  approvedVia?: string | null;
}

/** The service's estimate of a job. */
export interface PrintQuote {
  sheets: number;
  plates: number;
  impressions: number;
  paperCost: string;
  plateCost: string;
  pressCost: string;
  laminateCost: string;
  bindingCost: string;
  cost: string;
  price: string;
  total: string;
  minDeposit: string;
}

export interface PrintShopSettings {
  papers: Array<{ key: string; name: string }>;
  bindingPerUnit: Record<string, string>;
}

export const PRINT_JOBS_KEY = ["print-jobs"] as const;

export const CHAP_SETTINGS_KEY = ["chap-settings"] as const;

export const WRITES = [PRINT_JOBS_KEY];

export const BINDING_LABELS: Record<string, string> = { none: "بدون صحافی", staple: "منگنه", glue: "چسب گرم", spiral: "فنر" };

/** A binding's name; a key without one is shown as it stands. */
export const bindingLabel = (key: string) => BINDING_LABELS[key] ?? key;

export const APPROVAL_CHANNELS = ["حضوری", "واتساپ", "ایمیل", "تلفنی"] as const;

/** A typed whole number of the print details: 0 when empty, null when it does not read. */
export function specNumber(text: string): number | null {
  const read = readTypedNumber(text, "count");
  if (!read.ok) return null;
  return read.value === null ? 0 : Number(read.text);
}

/** Printed sides: two only for 2, else one. */
export const sidesOf = (n: number | null | undefined) => (n === 2 ? 2 : 1);

export const sidesText = (n: number) => (n === 2 ? "دو رو" : "یک رو");

export const jobPath = (id: string) => `/chap/jobs/${encodeURIComponent(id)}/advance`;
