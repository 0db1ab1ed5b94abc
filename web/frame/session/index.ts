export { SessionProvider, useSession, tenantQueryKey } from "./SessionProvider";
export { grants, fiscalYearInForce } from "./rules";
export type {
  FiscalYear,
  PagedList,
  Permission,
  SessionContext,
  Tenant,
  TenantContext,
  TenantSettings,
  UserMode,
} from "./types";
