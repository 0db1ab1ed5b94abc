import { isOfflineError, getOfflineStore, withItemDefaults } from "@/devices-pos/offline";
import { lookupItems, lookupPersons } from "@/shared/lookups";
import type { PosCustomer, PosItem } from "./cart";

/** The offline store of the selected business, or null; it does not wait for the engine's first pull. */
export const offlineStore = getOfflineStore;

/** Items from the service; the offline store answers when the service cannot be reached. */
export async function searchItems(text: string): Promise<PosItem[]> {
  try {
    return (await lookupItems(text)) as unknown as PosItem[];
  } catch (error) {
    if (!isOfflineError(error)) throw error;
    const store = await offlineStore();
    if (!store) throw error;
    return (await store.searchItems(text)).map((r) => withItemDefaults(r) as unknown as PosItem);
  }
}

/** Persons from the service; the offline store answers when the service cannot be reached. */
export async function searchPersons(text: string): Promise<PosCustomer[]> {
  try {
    return (await lookupPersons(text)) as unknown as PosCustomer[];
  } catch (error) {
    if (!isOfflineError(error)) throw error;
    const store = await offlineStore();
    if (!store) throw error;
    return (await store.searchPersons(text)) as unknown as PosCustomer[];
  }
}
