import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { rialText } from "@/frame/api/answerShapes";
import type { RateUnit } from "@/framework/engines";
import type { AnswerSchema } from "@/frame/api";
import { linkPath, publicFetch, publicRead, segment } from "@/tools/public/client";

/** GET /rent/v1/{t}: the business and the units it rents. */
export const rentInfoSchema = z.object({
  name: z.string(),
  units: z.array(
    z.object({
      id: z.string(),
      name: z.string(),
      rateUnit: z.enum(["night", "day", "hour"]) satisfies z.ZodType<RateUnit>,
      rate: rialText,
      weekendRate: rialText.nullable(),
      capacity: z.number().int().nullable(),
      description: z.string().nullish(),
    }),
  ),
});
export type RentInfo = z.infer<typeof rentInfoSchema>;

/** A row of GET /rent/v1/{t}/availability: a unit and its bookings in the period (none: free). */
const availabilitySchema = z.array(z.object({ id: z.string(), busy: z.array(z.unknown()) }));

/** GET /enroll/v1/{t}: the business and its plans. */
export const enrollInfoSchema = z.object({
  name: z.string(),
  plans: z.array(
    z.object({
      id: z.string(),
      name: z.string(),
      price: rialText,
      days: z.number().nullish(),
      sessions: z.number().nullish(),
      schedule: z.string().nullish(),
      full: z.boolean(),
    }),
  ),
});
export type EnrollInfo = z.infer<typeof enrollInfoSchema>;

/** GET /book/v1/{t}: the business and the services it books. */
export const bookingInfoSchema = z.object({
  name: z.string(),
  services: z.array(z.object({ itemId: z.string(), name: z.string(), durationMin: z.number(), price: rialText })),
});
export type BookingInfo = z.infer<typeof bookingInfoSchema>;

/** A row of GET /book/v1/{t}/slots: a resource and its free start times ("HH:mm"). */
export const resourceSlotsSchema = z.object({
  resourceId: z.string(),
  name: z.string(),
  slots: z.array(z.string().regex(/^([01]\d|2[0-3]):[0-5]\d$/, "not a time")),
});
export type ResourceSlots = z.infer<typeof resourceSlotsSchema>;

/** The keys of the reservation pages' reads. */
export const reserveKeys = {
  rent: (t: string) => ["public-rent", t] as const,
  availability: (t: string, start: string, end: string) => ["public-rent-availability", t, start, end] as const,
  enroll: (t: string) => ["public-enroll", t] as const,
  book: (t: string) => ["public-book", t] as const,
  slots: (t: string, itemId: string, day: string) => ["public-book-slots", t, itemId, day] as const,
};

export const rentInfoQuery = (t: string) =>
  queryOptions({ queryKey: reserveKeys.rent(t), queryFn: () => publicRead(rentInfoSchema, linkPath`/rent/v1/${t}`) });

/** The units' bookings between two instants. */
export const rentAvailabilityQuery = (t: string, start: string, end: string) =>
  queryOptions({
    queryKey: reserveKeys.availability(t, start, end),
    queryFn: () => publicRead(availabilitySchema, linkPath`/rent/v1/${t}/availability?from=${start}&to=${end}`),
  });

export const enrollInfoQuery = (t: string) =>
  queryOptions({ queryKey: reserveKeys.enroll(t), queryFn: () => publicRead(enrollInfoSchema, linkPath`/enroll/v1/${t}`) });

export const bookingInfoQuery = (t: string) =>
  queryOptions({ queryKey: reserveKeys.book(t), queryFn: () => publicRead(bookingInfoSchema, linkPath`/book/v1/${t}`) });

/** The free start times of a service's resources on one day. */
export const bookingSlotsQuery = (t: string, itemId: string, day: string) =>
  queryOptions({
    queryKey: reserveKeys.slots(t, itemId, day),
    queryFn: () => publicRead(z.array(resourceSlotsSchema), linkPath`/book/v1/${t}/slots?itemId=${itemId}&day=${day}`),
  });

/** The public forms that confirm a mobile by a texted code before they send. */
export type ReservationKind = "book" | "enroll" | "rent";

/** A reservation form's address: `/{kind}/v1/{t}`. */
const reservationPath = (kind: ReservationKind, t: string) => `/${kind}/v1/${segment(t)}`;

/** POST /{kind}/v1/{t}/otp: a code texted to the mobile the reservation is made with. */
export async function requestReservationCode(kind: ReservationKind, t: string, mobile: string): Promise<void> {
  await publicFetch(`${reservationPath(kind, t)}/otp`, { method: "POST", body: { mobile } });
}

/** POST /{kind}/v1/{t}: the reservation with its mobile and texted code; the answer read through the form's schema. */
export const submitReservation = <R>(kind: ReservationKind, t: string, reply: AnswerSchema<R>, body: Record<string, unknown>) =>
  publicRead(reply, { path: reservationPath(kind, t), where: `/${kind}/v1/{}` }, { method: "POST", body });
