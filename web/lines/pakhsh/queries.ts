import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CommissionSettings, PendingFieldOrder, TripRow, TripSettlement, TripStop, VisitorCommission } from "./model";
import { COMMISSIONS_KEY, ORDERS_KEY, SETTINGS_KEY, SETTLEMENT_KEY, TRIPS_LIST_KEY } from "./model";

const orderSchema = wireRecord<PendingFieldOrder>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  date: z.string(),
  person: wireRecord<NonNullable<PendingFieldOrder["person"]>>({ displayName: z.string() }).nullable(),
  visitor: z.string(),
  total: rialText,
  balance: rialText,
  creditLimit: rialText.nullish(),
  hints: z.array(z.string()),
});

/** The field orders waiting for approval, with the shop's balance and what is wrong with each. */
export const ordersQuery = () => queryOptions({ queryKey: ORDERS_KEY, queryFn: () => apiRead(wireList(orderSchema), "/pakhsh/orders") });

const commissionSchema = wireRecord<VisitorCommission>({
  userId: entityId,
  name: z.string(),
  rateBp: z.number(),
  sales: rialText,
  returns: rialText,
  net: rialText,
  target: rialText.nullable(),
  commission: rialText,
  bonus: rialText,
  total: rialText,
  achievementPct: z.number().nullable(),
});

/** A trip of the list; a trip with no driver has an empty name (or none). */
const tripRowSchema = wireRecord<TripRow>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  driverName: z.string().nullish(),
  date: z.string(),
});

/** A stop; a result the page has no badge for is shown as it came. */
const tripStopSchema = wireRecord<TripStop>({
  id: entityId,
  invoiceNumber: z.union([z.string(), z.number()]),
  customer: z.string(),
  due: rialText,
  collected: rialText,
  status: z.string(),
  note: z.string().nullable(),
});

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
    queryFn: () => apiRead(wireList(commissionSchema), `/pakhsh/commissions?month=${encodeURIComponent(month)}`),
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
    queryFn: () => apiRead(wireList(tripRowSchema), `/x/field/trips?status=${encodeURIComponent(status)}`),
  });

const settlementSchema = wireRecord<TripSettlement>({
  trip: wireRecord<TripSettlement["trip"]>({
    number: z.union([z.string(), z.number()]),
    driverName: z.string(),
    vehicle: z.string(),
    status: z.string(),
    cashBoxId: entityId.nullable(),
  }),
  due: rialText,
  cash: rialText,
  cheque: rialText,
  card: rialText,
  stops: wireList(tripStopSchema),
  pending: z.number(),
  settlement: wireRecord<NonNullable<TripSettlement["settlement"]>>({
    handedCash: rialText,
    shortage: rialText,
    overage: rialText,
    note: z.string(),
  }).nullable(),
});

/** One trip's collections by method, its stops and its settlement if made. */
export const tripSettlementQuery = (tripId: string) =>
  queryOptions({
    queryKey: pakhshKeys.settlement(tripId),
    queryFn: () => apiRead(settlementSchema, `/pakhsh/trips/${encodeURIComponent(tripId)}/settlement`),
  });
