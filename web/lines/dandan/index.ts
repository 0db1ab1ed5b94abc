export { DANDAN_CONFIG, DANDAN_DEMO, DANDAN_LINE } from "./config";
export {
  PERMANENT_TEETH,
  PRIMARY_TEETH,
  TOOTH_STATES,
  LAB_STATUS_LABELS,
  chartRows,
  cleanSurfaces,
  toothName,
  type LabStatus,
  type ToothState,
} from "./model";
export { PlansPage, type DentalPlan, type DentalPlanItem, type InstalmentDue, type ToothChartEntry } from "./PlansPage";
