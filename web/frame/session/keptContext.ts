import { ApiError, authStore } from "@/frame/api";
import { dropStored, KEPT_PREFIX } from "@/frame/api/storage";
import type { FiscalYear, TenantContext } from "./types";

/**
 * The last business context of one user and business, kept so that the frame
 * (and the point of sale, which sells into the device's queue) can open when
 * the program starts while the service cannot be reached. Only what the frame
 * and the sale page read is kept: the business name and the settings they
 * show, the user's permissions, mode and role, the archetypes and the fiscal
 * years. No token is part of it.
 */
export { KEPT_PREFIX };
export const KEPT_CONTEXT_KEY = KEPT_PREFIX + "tenant";

interface KeptEntry {
  userId: string;
  tenantId: string;
  context: TenantContext;
}

interface KeptValue {
  userId: string;
  tenantId: string;
  value: unknown;
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

/** What is kept of a context; members of an unexpected shape are left out. */
function keptPart(context: TenantContext): TenantContext {
  const settings = isRecord(context.tenant?.settings) ? context.tenant.settings : null;
  const years = Array.isArray(context.fiscalYears) ? context.fiscalYears : [];
  return {
    tenant: {
      name: context.tenant?.name,
      mode: context.tenant?.mode,
      settings: {
        tax: { vatEnabled: settings?.tax?.vatEnabled === true },
        contact: { phone: typeof settings?.contact?.phone === "string" ? settings.contact.phone : "" },
        regional: settings?.regional,
      },
    },
    me: { permissions: context.me?.permissions, mode: context.me?.mode, role: context.me?.role },
    archetypes: context.archetypes,
    fiscalYears: years.filter(isRecord).map(
      (y): FiscalYear => ({ id: y.id, title: y.title, status: y.status, lockedUntil: y.lockedUntil ?? null }),
    ),
  } as unknown as TenantContext;
}

function looksKept(value: unknown): value is KeptEntry {
  if (!isRecord(value) || typeof value.userId !== "string" || typeof value.tenantId !== "string") return false;
  const context = value.context;
  return (
    isRecord(context) &&
    isRecord(context.tenant) &&
    typeof context.tenant.name === "string" &&
    isRecord(context.me) &&
    Array.isArray(context.me.permissions) &&
    Array.isArray(context.archetypes) &&
    Array.isArray(context.fiscalYears)
  );
}

export function keepContext(userId: string, tenantId: string, context: TenantContext): void {
  try {
    const entry: KeptEntry = { userId, tenantId, context: keptPart(context) };
    localStorage.setItem(KEPT_CONTEXT_KEY, JSON.stringify(entry));
  } catch {
    // Storage full or forbidden: the frame then needs the service to start.
  }
}

/** The kept context of this user and business, or null. */
export function keptContext(userId: string, tenantId: string): TenantContext | null {
  try {
    const text = localStorage.getItem(KEPT_CONTEXT_KEY);
    const entry: unknown = text === null ? null : JSON.parse(text);
    if (!looksKept(entry) || entry.userId !== userId || entry.tenantId !== tenantId) return null;
    return entry.context;
  } catch {
    return null;
  }
}

/** Drops the kept context and every kept answer. */
export function dropKeptContext(): void {
  dropStored(KEPT_PREFIX);
}

/** The stored user and business the kept answers belong to, or null. */
function owner(): { userId: string; tenantId: string } | null {
  const userId = authStore.get()?.user?.id;
  const tenantId = authStore.tenant();
  return typeof userId === "string" && tenantId !== null ? { userId, tenantId } : null;
}

/**
 * A list the sale page needs to take money (cash boxes, card readers, bank
 * accounts, tax rates), kept like the business context: `fetch` answers and
 * the answer is kept for this user and business; when the service cannot be
 * reached the kept answer stands in, else the failure passes on.
 */
export async function keptList<T>(name: string, fetch: () => Promise<T[]>): Promise<T[]> {
  const key = KEPT_PREFIX + name;
  try {
    const answer = await fetch();
    const who = owner();
    if (who && Array.isArray(answer)) {
      try {
        localStorage.setItem(key, JSON.stringify({ ...who, value: answer } satisfies KeptValue));
      } catch {
        // Storage full or forbidden: nothing is kept.
      }
    }
    return answer;
  } catch (error) {
    if (!(error instanceof ApiError && error.status === 0)) throw error;
    const who = owner();
    try {
      const kept = JSON.parse(localStorage.getItem(key) ?? "null") as KeptValue | null;
      if (who && kept && kept.userId === who.userId && kept.tenantId === who.tenantId && Array.isArray(kept.value)) {
        return kept.value as T[];
      }
    } catch {
      // An unreadable entry is as good as none.
    }
    throw error;
  }
}
