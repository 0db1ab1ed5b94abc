export { VisitPage } from "./VisitPage";
export {
  FIELD_TODAY_KEY,
  fieldTodayKey,
  positionKey,
  distanceText,
  orderTotal,
  buildVisit,
  type FieldDay,
  type VisitStop,
  type Position,
} from "./model";
