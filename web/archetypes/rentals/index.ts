export { RentalsPage } from "./RentalsPage";
export {
  occupantOf,
  previewCharge,
  returnFigures,
  RENTALS_KEY,
  RENTAL_CAL_KEY,
  RENTAL_UNITS_KEY,
  UNIT_KIND_LABEL,
  type Rental,
  type RentalUnit,
  type UnitCalendar,
  type BusyInterval,
} from "./model";
