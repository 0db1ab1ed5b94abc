import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
