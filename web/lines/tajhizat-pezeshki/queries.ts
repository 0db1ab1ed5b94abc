import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { runReminders } from "@/archetypes/shared/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ServicedDevice } from "./model";

/** A state the page has no badge for is drawn as it came, so any text is read. */
const servicedDeviceSchema = wireRecord<ServicedDevice>({
  id: entityId,
  device: z.string(),
  serialNo: z.string(),
  owner: z.string().nullable(),
  lastServiceAt: z.string().nullable(),
  nextServiceAt: z.string().nullable(),
  intervalMonths: z.number(),
  state: z.string(),
  days: z.number().nullable(),
  reminded: z.boolean(),
  visits: wireList(wireRecord<ServicedDevice["visits"][number]>({ at: z.string() })),
});

export const MED_DEVICES_KEY = ["med-devices"] as const;

/** The serviced devices with their last and next service and past visits. */
export const medDevicesQuery = () =>
  queryOptions({ queryKey: MED_DEVICES_KEY, queryFn: () => apiRead(wireList(servicedDeviceSchema), "/tajhizat-pezeshki/devices") });

export const WRITE_KEYS = [MED_DEVICES_KEY];

/** A device registered for service: its serial, owner (none for the fleet's own), the service interval and the last service. */
export interface NewDeviceBody {
  itemId: string | number;
  serialNo: string;
  personId: string | number | null;
  intervalMonths: number;
  lastServiceAt: string | null;
}

/** POST /tajhizat-pezeshki/devices. */
export async function registerDevice(qc: QueryClient, body: NewDeviceBody): Promise<void> {
  await apiRequest("/tajhizat-pezeshki/devices", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** A service visit: the technician and notes when typed, and the charge in whole rials as text. */
export interface ServiceVisitBody {
  technician?: string;
  notes?: string;
  charge: string;
}

const visitsPath = (deviceId: string) => `/tajhizat-pezeshki/devices/${deviceId}/visits`;

/** POST /tajhizat-pezeshki/devices/{id}/visits, settled when something is charged; `WRITE_KEYS` go stale after it. */
export const serviceVisitRequest = (deviceId: string, body: ServiceVisitBody): MoneyRequest => ({ path: visitsPath(deviceId), body: { ...body } });

/** The same visit with nothing to charge: posted at once, without payments. */
export async function recordFreeServiceVisit(qc: QueryClient, deviceId: string, body: ServiceVisitBody): Promise<unknown> {
  const answer = await apiRequest(visitsPath(deviceId), { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** `serviceVisitRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const serviceVisitSettlement = (deviceId: string, body: ServiceVisitBody): SettlementWrite => ({ ...serviceVisitRequest(deviceId, body), member: "payments", invalidate: WRITE_KEYS });

/** POST /tajhizat-pezeshki/devices/remind: the service reminders sent now; the devices go stale after it. */
export const remindServices = (qc: QueryClient) => runReminders(qc, "/tajhizat-pezeshki/devices/remind", WRITE_KEYS);
