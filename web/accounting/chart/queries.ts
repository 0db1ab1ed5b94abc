import type { QueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { ACCOUNTS_KEY, type AccountNature, type AccountType, type DetailType } from "@/shared/account-lookups";

const accountPath = (id: string) => `/accounting/accounts/${encodeURIComponent(id)}`;

/** What every account carries, new or edited. */
export interface AccountSettings {
  name: string;
  requiresDetail: boolean;
  detailTypes: DetailType[];
  requiresCostCenter: boolean;
  /** The currency the account is kept in; null for rials. */
  currency: string | null;
}

/** The body of POST /accounting/accounts: a group carries its type and nature, a sub-account takes its parent's. */
export type NewAccountBody = { code: string; parentId: string | null; type?: AccountType; nature?: AccountNature } & AccountSettings;

/** The body of PATCH /accounting/accounts/{id}: a system account keeps its code. */
export type AccountChangeBody = ({ code: string } & AccountSettings) | AccountSettings | { isActive: boolean };

/** POST /accounting/accounts: adds a group or a sub-account to the chart. */
export async function createAccount(qc: QueryClient, body: NewAccountBody): Promise<void> {
  await apiRequest("/accounting/accounts", { method: "POST", body });
  await invalidateAfterWrite(qc, ACCOUNTS_KEY);
}

/** PATCH /accounting/accounts/{id}: changes an account's settings, or turns it on or off. */
export async function updateAccount(qc: QueryClient, id: string, body: AccountChangeBody): Promise<void> {
  await apiRequest(accountPath(id), { method: "PATCH", body });
  await invalidateAfterWrite(qc, ACCOUNTS_KEY);
}
