export { useSession } from "./context";
export { SessionProvider, tenantQueryKey } from "./SessionProvider";
export { SessionRoot, useSessionBase, type SessionBase } from "./SessionRoot";
export { TenantSession } from "./TenantSession";
export { fetchTenantContext, tenantContextSchema } from "./answers";
export { grants, fiscalYearInForce } from "./rules";
export { KEPT_CONTEXT_KEY, KEPT_PREFIX, keepContext, keptContext, keptList, dropKeptContext } from "./keptContext";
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
export { TENANT_FRESH_MS, tenantContextQuery, tenantContextRetry, tenantKeys } from "./queries";
