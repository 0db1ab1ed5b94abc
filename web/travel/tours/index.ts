export { ToursPage } from "./ToursPage";
export { TourDetailDialog } from "./TourDetailDialog";
export { NewTourDialog } from "./NewTourDialog";
export { TourBadge, CapacityBar, Profit } from "./parts";
export {
  TOURS_KEY,
  TOUR_KEY,
  isOpen,
  fillPercent,
  readCapacity,
  bookingTotals,
  bookingLine,
  type Tour,
  type ManifestEntry,
  type TourCostRow,
  type NewTourRequest,
  type TourBooking,
  type TourCost,
} from "./model";
