import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { rialText, wireList, wireRecord } from "@/framework/value/wire";
import { FLEET_KEY } from "./model";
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
