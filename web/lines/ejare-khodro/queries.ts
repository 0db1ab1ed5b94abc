import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { rialText, wireList, wireRecord } from "@/framework/value/wire";
import { FLEET_KEY, FLEET_WRITE_KEYS } from "./model";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import type { FleetBoard, FleetCar, FleetRental, GuaranteeCheque } from "./model";

const fleetCarSchema = wireRecord<FleetCar>({
  id: z.union([z.string(), z.number()]),
  model: z.string(),
  plate: z.string(),
  year: z.number().nullable(),
  color: z.string(),
  odometer: z.number(),
  nextServiceKm: z.number().nullable(),
  dailyRate: rialText,
  deposit: rialText,
  extraKmRate: rialText,
  kmPerDay: z.number(),
  busy: z.boolean(),
  service: z.enum(["ok", "soon", "due"]),
  insuranceExpired: z.boolean(),
});

const guaranteeChequeSchema = wireRecord<GuaranteeCheque>({ no: z.string(), bank: z.string(), amount: rialText, status: z.string() });

const fleetRentalSchema = wireRecord<FleetRental>({
  id: z.union([z.string(), z.number()]),
  number: z.string(),
  carId: z.union([z.string(), z.number()]),
  car: z.string(),
  customerName: z.string(),
  personId: z.union([z.string(), z.number()]).nullable(),
  startsAt: z.string(),
  endsAt: z.string(),
  amount: rialText,
  deposit: rialText,
  penaltyRate: rialText,
  kmOut: z.number().nullable(),
  kmIn: z.number().nullable(),
  extraKm: z.number(),
  cheque: guaranteeChequeSchema.nullable(),
  status: z.string(),
  tripId: z.union([z.string(), z.number()]).nullable().optional(),
});

const fleetBoardSchema = wireRecord<FleetBoard>({ cars: wireList(fleetCarSchema), rentals: wireList(fleetRentalSchema) });

/** GET /ejare-khodro/board: the cars and the rentals. */
export const fleetQuery = () => queryOptions({ queryKey: FLEET_KEY, queryFn: () => apiRead(fleetBoardSchema, "/ejare-khodro/board") });

/** A car joining the fleet: plate, model, year, colour, odometer, the rental's income service, its day rate and deposit, its daily km and the extra km's rate. */
export interface NewCarBody {
  plate: string;
  model: string;
  year: number | null;
  color: string;
  odometer: number | null;
  itemId: string;
  dailyRate: string;
  deposit: string;
  kmPerDay: number;
  extraKmRate: string;
}

/** POST /ejare-khodro/cars: a car joins the fleet. */
export async function addCar(qc: QueryClient, body: NewCarBody): Promise<void> {
  await apiRequest("/ejare-khodro/cars", { method: "POST", body });
  await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
}

/** A car handed over: the odometer, and the guarantee cheque when one is taken. */
export type PickupBody = {
  kmOut: number | null;
  cheque: { no: string; bank: string; amount: string } | null;
};

/** POST /ejare-khodro/rentals/{id}/pickup, with the deposit's payment lines (under `deposit`) when one is taken. */
const pickupPath = (rentalId: FleetRental["id"]) => `/ejare-khodro/rentals/${rentalId}/pickup`;
export const pickupRequest = (rentalId: FleetRental["id"], body: PickupBody): MoneyRequest => ({ path: pickupPath(rentalId), body });

/** POST /ejare-khodro/rentals/{id}/pickup without a deposit. */
export async function handOverCar(qc: QueryClient, rentalId: FleetRental["id"], body: PickupBody): Promise<void> {
  await apiRequest(pickupPath(rentalId), { method: "POST", body });
  await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
}

/** A car back: the odometer, and the damages with their note when any. */
export type ReturnBody = { kmIn: number | null; damages?: string; damagesNote?: string };

/** POST /ejare-khodro/rentals/{id}/return, sent with a key: with the payments or the refund of what is due, or alone when nothing is. */
export const returnRequest = (rentalId: FleetRental["id"], body: ReturnBody): MoneyRequest => ({ path: `/ejare-khodro/rentals/${rentalId}/return`, body });

/** After a rental write sent with a key: the fleet is stale. */
export const fleetWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);

/** POST /ejare-khodro/rentals/{id}/fines: a fine after the return, charged to the customer; the answer carries its invoice's number. */
export async function chargeFine(qc: QueryClient, rentalId: FleetRental["id"], body: { title: string; amount: string }): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>(`/ejare-khodro/rentals/${rentalId}/fines`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
  return answer;
}

/** A car's service paid with its payment lines: the odometer and what was done. */
export const carServiceRequest = (carId: FleetCar["id"], body: { km: number | null; title: string }) => ({ path: `/ejare-khodro/cars/${carId}/service`, body });

/** POST /ejare-khodro/trips/{id}/release-cheque: the guarantee cheque goes back to the customer. */
export async function releaseGuaranteeCheque(qc: QueryClient, tripId: FleetRental["tripId"]): Promise<void> {
  await apiRequest(`/ejare-khodro/trips/${tripId}/release-cheque`, { method: "POST" });
  await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
}

/** `pickupRequest` settled, its payment lines under `deposit`; `FLEET_WRITE_KEYS` and the dashboard go stale after it. */
export const pickupSettlement = (rentalId: FleetRental["id"], body: PickupBody): SettlementWrite => ({ ...pickupRequest(rentalId, body), member: "deposit", invalidate: FLEET_WRITE_KEYS });

/** `carServiceRequest` settled, its payment lines under `payments`; `FLEET_WRITE_KEYS` and the dashboard go stale after it. */
export const carServiceSettlement = (carId: FleetCar["id"], body: { km: number | null; title: string }): SettlementWrite => ({ ...carServiceRequest(carId, body), member: "payments", invalidate: FLEET_WRITE_KEYS });

/**
 * The car's return, settled: what is still due under `payments`, or what the
 * deposit gives back under `refund`; the board goes stale after it.
 */
export const returnSettlement = (rentalId: FleetRental["id"], body: ReturnBody, refund: boolean): SettlementWrite => ({
  ...returnRequest(rentalId, body),
  member: refund ? "refund" : "payments",
  invalidate: FLEET_WRITE_KEYS,
});
