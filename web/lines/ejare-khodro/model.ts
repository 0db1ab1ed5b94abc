import { rentalEngine } from "@/framework/engines";
import { serviceRialOrZero, type RialAmount } from "@/framework/value";

export const FLEET_KEY = ["ejare-khodro-board"] as const;
/** What a change on the fleet page makes stale (the dashboard follows every write). */
export const FLEET_WRITE_KEYS = [FLEET_KEY];

export type ServiceState = "ok" | "soon" | "due";

export interface FleetCar {
  id: string | number;
  model: string;
  plate: string;
  year: number | null;
  color: string;
  odometer: number;
  nextServiceKm: number | null;
  dailyRate: string;
  deposit: string;
  extraKmRate: string;
  kmPerDay: number;
  busy: boolean;
  service: ServiceState;
  insuranceExpired: boolean;
}

export interface GuaranteeCheque {
  no: string;
  bank: string;
  amount: string;
  status: string;
}

export interface FleetRental {
  id: string | number;
  number: string;
  carId: string | number;
  car: string;
  customerName: string;
  personId: string | number | null;
  startsAt: string;
  endsAt: string;
  amount: string;
  deposit: string;
  penaltyRate: string;
  kmOut: number | null;
  kmIn: number | null;
  extraKm: number;
  cheque: GuaranteeCheque | null;
  status: string;
  tripId?: string | number | null;
}

export interface FleetBoard {
  cars: FleetCar[];
  rentals: FleetRental[];
}


export const KM_BELOW_PICKUP = "کیلومتر بازگشت نمی‌تواند کمتر از کیلومتر تحویل باشد";

export interface ExtraKmInput {
  kmOut: number;
  kmIn: number;
  kmPerDay: number;
  days: number;
  extraKmRate: RialAmount;
}

export interface ExtraKm {
  driven: number;
  allowance: number;
  extra: number;
  fee: RialAmount;
}

/**
 * The kilometres driven and what is charged above the rental's allowance:
 * `kmPerDay` for every rented day (at least one); an allowance of 0 or less
 * means unlimited and charges nothing.
 */
export function extraKmCharge({ kmOut, kmIn, kmPerDay, days, extraKmRate }: ExtraKmInput): ExtraKm {
  if (!Number.isInteger(kmOut) || !Number.isInteger(kmIn) || kmIn < kmOut) throw new Error(KM_BELOW_PICKUP);
  const driven = kmIn - kmOut;
  if (!(kmPerDay > 0)) return { driven, allowance: 0, extra: 0, fee: 0n };
  const allowance = kmPerDay * Math.max(1, days);
  const extra = Math.max(0, driven - allowance);
  return { driven, allowance, extra, fee: BigInt(extra) * extraKmRate };
}

export const LATE_GRACE_MINUTES = 120;

export interface ReturnCharges extends ExtraKm {
  days: number;
  lateDays: number;
  lateFee: RialAmount;
  total: RialAmount;
  /** Above 0 the customer pays, below 0 the deposit goes back. */
  due: RialAmount;
}

/** The return's charges as the service works them out; null when a step has no result. */
export function returnCharges(
  rental: FleetRental,
  car: Pick<FleetCar, "kmPerDay" | "extraKmRate"> | undefined,
  kmIn: number | null,
  damages: RialAmount,
  now: Date,
): ReturnCharges | null {
  if (kmIn === null || rental.kmOut === null || rental.kmOut === undefined) return null;
  try {
    const days = rentalEngine.units(rental.startsAt, rental.endsAt, "day");
    const km = extraKmCharge({
      kmOut: rental.kmOut,
      kmIn,
      kmPerDay: car?.kmPerDay ?? 0,
      days,
      extraKmRate: serviceRialOrZero(car?.extraKmRate),
    });
    const late = rentalEngine.lateFee(rental.endsAt, now, "day", serviceRialOrZero(rental.penaltyRate), LATE_GRACE_MINUTES);
    const total = serviceRialOrZero(rental.amount) + late.fee + km.fee + damages;
    return { ...km, days, lateDays: late.lateUnits, lateFee: late.fee, total, due: total - serviceRialOrZero(rental.deposit) };
  } catch {
    return null;
  }
}

export type RentalAction = "pickup" | "return" | "fine" | "release";

/** The row actions a rental offers, by its status, hand-over record, customer and cheque. */
export function rentalActions(r: FleetRental): RentalAction[] {
  const hasTrip = r.tripId !== null && r.tripId !== undefined && r.tripId !== "";
  const hasPerson = r.personId !== null && r.personId !== undefined && r.personId !== "";
  if (r.status === "reserved") return ["pickup"];
  if (r.status === "active") return hasTrip ? ["return"] : [];
  if (r.status !== "returned") return [];
  const actions: RentalAction[] = [];
  if (hasTrip && hasPerson) actions.push("fine");
  if (hasTrip && r.cheque?.status === "held") actions.push("release");
  return actions;
}
