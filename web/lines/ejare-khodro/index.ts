export { FleetPage } from "./FleetPage";
export {
  extraKmCharge,
  returnCharges,
  rentalActions,
  KM_BELOW_PICKUP,
  LATE_GRACE_MINUTES,
  FLEET_KEY,
  type ExtraKm,
  type ExtraKmInput,
  type FleetBoard,
  type FleetCar,
  type FleetRental,
  type GuaranteeCheque,
  type ReturnCharges,
  type RentalAction,
  type ServiceState,
} from "./model";
export { EJARE_KHODRO_CONFIG, EJARE_KHODRO_DEMO, EJARE_KHODRO_LINE } from "./config";
