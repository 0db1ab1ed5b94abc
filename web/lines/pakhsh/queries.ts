import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { CommissionSettings, PendingFieldOrder, TripRow, TripSettlement, TripStop, VisitorCommission } from "./model";
import { COMMISSIONS_KEY, ORDERS_KEY, SETTINGS_KEY, SETTLEMENT_KEY, TRIPS_LIST_KEY } from "./model";

export const ordersQuery = () =>
  queryOptions({ queryKey: ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<PendingFieldOrder>({ id: entityId })), "/pakhsh/orders") });

/** The keys the pages invalidate: every month's commissions, every trip list, one trip's settlement. */
export const pakhshKeys = {
  commissions: [COMMISSIONS_KEY] as const,
  trips: [TRIPS_LIST_KEY] as const,
  settlement: (tripId: string) => [SETTLEMENT_KEY, tripId] as const,
};

/** The visitors' commissions of one month ("yyyy-mm"). */
export const commissionsQuery = (month: string) =>
  queryOptions({
    queryKey: [COMMISSIONS_KEY, month],
    queryFn: () => apiRead(wireList(wireRecord<VisitorCommission>({ userId: entityId })), `/pakhsh/commissions?month=${encodeURIComponent(month)}`),
  });

const commissionSettingsSchema = wireRecord<CommissionSettings>({
  defaultBp: z.number(),
  targetBonusBp: z.number(),
  users: z.record(z.number()).nullable().optional(),
});

/** GET /pakhsh/settings: the default and bonus rates, and each visitor's own rate. */
export const loadCommissionSettings = () => apiRead(commissionSettingsSchema, "/pakhsh/settings");

export const commissionSettingsQuery = () => queryOptions({ queryKey: SETTINGS_KEY, queryFn: loadCommissionSettings });

/** The distribution trips in one status. */
export const tripsQuery = (status: string) =>
  queryOptions({
    queryKey: [TRIPS_LIST_KEY, status],
    queryFn: () => apiRead(wireList(wireRecord<TripRow>({ id: entityId })), `/x/field/trips?status=${encodeURIComponent(status)}`),
  });

const settlementSchema = wireRecord<TripSettlement>({
  trip: wireRecord<TripSettlement["trip"]>({
    number: z.union([z.string(), z.number()]),
    driverName: z.string(),
    vehicle: z.string(),
    status: z.string(),
    cashBoxId: entityId.nullable(),
  }),
  stops: z.array(wireRecord<TripStop>({ id: entityId })),
});

/** One trip's collections by method, its stops and its settlement if made. */
export const tripSettlementQuery = (tripId: string) =>
  queryOptions({
    queryKey: pakhshKeys.settlement(tripId),
    queryFn: () => apiRead(settlementSchema, `/pakhsh/trips/${encodeURIComponent(tripId)}/settlement`),
  });
