export { FieldSalesPage } from "./FieldSalesPage";
export {
  TRIPS_KEY,
  TRIP_KEY,
  DELIVERABLE_KEY,
  TRIP_WRITE_KEYS,
  FIELD_ROUTES_KEY,
  BUSINESS_MEMBERS_KEY,
  addStop,
  moveStop,
  type VisitRoute,
  type RouteStop,
  type DeliveryTrip,
  type DeliveryTripRow,
  type TripStop,
  type DeliverableInvoice,
  type VisitRecord,
  type VisitorPerformance,
} from "./model";
