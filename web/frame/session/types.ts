import type { ArchetypeCode } from "@/framework/edition";
import type { RegionalSettings } from "@/framework/value";
import type { AuthSession } from "@/frame/api";

/** A dotted permission text; "*" and "<prefix>.*" are wildcards. */
export type Permission = string;

export type UserMode = "simple" | "accountant";

export interface TenantSettings {
  tax: { vatEnabled: boolean };
  sales: { roundStep: string };
  inventory: { costingMethod: string; allowNegativeStock: boolean };
  contact: { phone: string; address: string; postalCode: string };
  regional: RegionalSettings;
}

export interface Tenant {
  name: string;
  legalName: string;
  nationalId: string;
  economicCode: string;
  mode: UserMode;
  settings: TenantSettings;
}

export interface FiscalYear {
  id: string;
  title: string;
  /** "closed" for a closed year; any other value counts as open. */
  status: string;
  lockedUntil?: string | null;
}

/** The answer of GET /tenant for the selected business. */
export interface TenantContext {
  tenant: Tenant;
  me: { permissions: Permission[]; mode: UserMode; role: string };
  archetypes: ArchetypeCode[];
  archetypeChoice: boolean;
  fiscalYears: FiscalYear[];
}

/** The answer of every paged list endpoint (asked with `skip` and `take`). */
export interface PagedList<T> {
  items: T[];
  total: number;
}

export interface SessionContext {
  ready: boolean;
  auth: AuthSession | null;
  tenantId: string | null;
  tenant: TenantContext | undefined;
  /**
   * True while `tenant` is the context kept from an earlier visit, because the
   * service could not be reached: pages that need the service show its error,
   * the point of sale sells into the device's queue.
   */
  tenantOffline: boolean;
  fiscalYearId: string | null;
  setFiscalYearId: (id: string) => void;
  login: (session: AuthSession) => void;
  logout: () => Promise<void>;
  selectTenant: (id: string | null) => void;
  setMode: (mode: UserMode) => Promise<void>;
  can: (permission: Permission) => boolean;
  mode: UserMode;
  archetypes: ArchetypeCode[];
}
