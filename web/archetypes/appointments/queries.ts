import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { IsoDate } from "@/framework/value";
import { textOrNumber } from "@/archetypes/shared/wire";
import { APPT_DAY_KEY, APPT_RESOURCES_KEY, APPT_SERVICES_KEY, APPT_SLOTS_KEY, DAY_REFRESH_MS } from "./model";
import type { Appointment, AppointmentDay, BookableService, BookingResource, DayResource, FreeSlots, WorkHours } from "./model";
import type { EntityId } from "@/shared/vocabulary";
import type { SettlementWrite } from "@/shared/settlement";

const serviceSchema = wireRecord<BookableService>({
  itemId: entityId,
  name: z.string(),
  durationMin: z.number(),
  price: z.string().nullable().optional(),
});

const resourceSchema = wireRecord<BookingResource>({
  id: entityId,
  name: z.string(),
  workHours: z.record(z.array(z.string())).nullable().optional(),
  commissionBp: z.number().nullable().optional(),
});

/** An appointment as the day's calendar draws it: its times, number, customer and service. */
const appointmentSchema = wireRecord<Appointment>({
  id: entityId,
  number: textOrNumber,
  resourceId: entityId,
  start: z.string(),
  end: z.string(),
  status: z.string(),
  customerName: z.string(),
  service: z.string().nullable().optional(),
  source: z.string().nullable().optional(),
  next: z.array(z.string()).nullable().optional(),
  price: z.string().nullable().optional(),
});

const daySchema = wireRecord<AppointmentDay>({
  resources: z.array(
    wireRecord<DayResource>({ id: entityId, name: z.string(), hours: z.array(z.string()).nullable().optional() }),
  ),
  appointments: z.array(appointmentSchema).nullable().optional(),
});

const slotsSchema = wireList(
  wireRecord<FreeSlots>({ resourceId: entityId, name: z.string(), slots: z.array(z.string()) }),
);

export const apptKeys = {
  services: APPT_SERVICES_KEY,
  resources: APPT_RESOURCES_KEY,
  days: [APPT_DAY_KEY] as const,
  day: (day: IsoDate) => [APPT_DAY_KEY, day] as const,
  slots: (itemId: string, day: IsoDate | null) => [APPT_SLOTS_KEY, itemId, day, null] as const,
};

/** GET /x/appointments/services: the bookable services with their length and price. */
export const apptServicesQuery = () =>
  queryOptions({ queryKey: apptKeys.services, queryFn: () => apiRead(wireList(serviceSchema), "/x/appointments/services") });

/** GET /x/appointments/resources: the staff and rooms with their working week. */
export const apptResourcesQuery = () =>
  queryOptions({ queryKey: apptKeys.resources, queryFn: () => apiRead(wireList(resourceSchema), "/x/appointments/resources") });

/** GET /x/appointments/day: one day's resources and appointments, kept fresh while shown. */
export const apptDayQuery = (day: IsoDate) =>
  queryOptions({
    queryKey: apptKeys.day(day),
    queryFn: () => apiRead(daySchema, "/x/appointments/day", { query: { day } }),
    refetchInterval: DAY_REFRESH_MS,
  });

/** GET /x/appointments/slots: the free times of a service on a day, by resource. */
export const apptSlotsQuery = (itemId: string, day: IsoDate | null) =>
  queryOptions({
    queryKey: apptKeys.slots(itemId, day),
    queryFn: () => apiRead(slotsSchema, "/x/appointments/slots", { query: { itemId, day } }),
  });

/** What a booking or a change of an appointment makes stale: the days and the free slots. */
export const BOOKING_KEYS = [apptKeys.days, [APPT_SLOTS_KEY]];

export interface BookingBody {
  resourceId: EntityId;
  itemId: EntityId | string;
  /** The local start time as the service reads it. */
  start: string;
  personId: EntityId | null;
  /** A walk-in customer not on file: name and mobile instead of `personId`. */
  customerName?: string;
  mobile?: string;
}

/** POST /x/appointments: a booking; the answer carries its number. */
export async function bookAppointment(qc: QueryClient, body: BookingBody): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>("/x/appointments", { method: "POST", body });
  await invalidateAfterWrite(qc, ...BOOKING_KEYS);
  return answer;
}

/** The path of an appointment's status call; "done" is posted by the settlement with its payments. */
export const appointmentStatusPath = (id: EntityId) => `/x/appointments/${id}/status`;

/** POST /x/appointments/{id}/status {id, to}: the appointment moved to another status. */
export async function moveAppointment(qc: QueryClient, id: EntityId, to: string): Promise<void> {
  await apiRequest(appointmentStatusPath(id), { method: "POST", body: { id, to } });
  await invalidateAfterWrite(qc, ...BOOKING_KEYS);
}

export interface BookableServiceBody {
  itemId: EntityId;
  durationMin: number;
  bufferMin: number;
  online: boolean;
}

/** POST /x/appointments/services: a service offered for booking. */
export async function addBookableService(qc: QueryClient, body: BookableServiceBody): Promise<void> {
  await apiRequest("/x/appointments/services", { method: "POST", body });
  await invalidateAfterWrite(qc, apptKeys.services);
}

export interface ResourceBody {
  /** Present when an existing resource is changed. */
  id?: EntityId;
  name: string;
  workHours: WorkHours;
  commissionBp: number;
}

/** POST /x/appointments/resources: a staff member or room added or changed; the days redraw with it. */
export async function saveBookingResource(qc: QueryClient, body: ResourceBody): Promise<void> {
  await apiRequest("/x/appointments/resources", { method: "POST", body });
  await invalidateAfterWrite(qc, apptKeys.resources, apptKeys.days);
}

/** POST the appointment done, settled: its price under `payments`; the bookings go stale after it. */
export const completeAppointmentSettlement = (id: EntityId): SettlementWrite => ({ path: appointmentStatusPath(id), body: { id, to: "done" }, member: "payments", invalidate: BOOKING_KEYS });
