import { percentToBp, readTypedNumber, type RegionalSettings } from "@/framework/value";
import type { Tenant } from "@/frame/session";

export interface SettingsForm {
  name: string; legalName: string; nationalId: string; economicCode: string;
  phone: string; address: string; postalCode: string;
  mode: string; vatEnabled: boolean; roundStep: bigint | null; costingMethod: string; allowNegativeStock: boolean;
  regional: RegionalSettings;
}

type Loose = Record<string, unknown>;
const stored = (v: unknown): Loose => (v && typeof v === "object" ? (v as Loose) : {});

/**
 * The PATCH body: identity members left out when empty; the stored tax, sales
 * and inventory settings sent back whole (they may hold members this page does
 * not know) with only the edited members replaced.
 */
export function tenantUpdate(form: SettingsForm, tenant: Tenant | undefined) {
  const s = stored(tenant?.settings);
  const identity = Object.fromEntries(
    (["name", "legalName", "nationalId", "economicCode"] as const).map((k) => [k, form[k].trim()]).filter(([, v]) => v !== ""),
  );
  return {
    ...identity,
    mode: form.mode,
    settings: {
      tax: { ...stored(s.tax), vatEnabled: form.vatEnabled },
      sales: { ...stored(s.sales), roundStep: (form.roundStep ?? 0n).toString() },
      inventory: { ...stored(s.inventory), costingMethod: form.costingMethod, allowNegativeStock: form.allowNegativeStock },
      contact: { phone: form.phone, address: form.address, postalCode: form.postalCode },
      regional: form.regional,
    },
  };
}

/** A typed VAT percent as basis points ("۹٫۵" → 950); a text that cannot be read is refused with its message. */
export function vatPercentToBp(text: string): number {
  const reading = readTypedNumber(text, "percent");
  if (!reading.ok) throw new Error(reading.error);
  if (reading.value === null) throw new Error("درصد را وارد کنید");
  return percentToBp(reading.text);
}
