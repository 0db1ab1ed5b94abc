"use client";

import { formatDateIntl, normalizeRegional, type RegionalSettings } from "@/framework/value";
import { useSession } from "@/frame/session";

/** The current business's regional settings, completed with the defaults. */
export function useRegional(): RegionalSettings {
  const { tenant } = useSession();
  return normalizeRegional(tenant?.tenant.settings?.regional);
}

/**
 * The long date text of an instant in the business's own locale and calendar,
 * or null for Persian Jalali (the pages show their own Jalali text then).
 */
export function formatRegionalDate(value: Date | number | string, settings: Partial<RegionalSettings> | null | undefined): string | null {
  const s = normalizeRegional(settings);
  if (s.calendar === "jalali" && s.locale === "fa") return null;
  return formatDateIntl(value, s, "long");
}
