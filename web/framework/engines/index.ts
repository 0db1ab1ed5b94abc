export { brokerageEngine } from "./brokerage";
export type {
  DealKind,
  DealStatus,
  ConsignStatus,
  DealAmounts,
  SideRates,
  DealCommission,
  ConsignmentTerms,
  ConsignmentSettlement,
  AgencySplit,
  AgencyLine,
} from "./brokerage";
export { rentalEngine } from "./rental";
export type { RateUnit, RentalStatus, Instant, Period, RentalCharge, LateFee } from "./rental";
export { contractEngine } from "./contract";
export type {
  StatementStatus,
  ContractStatus,
  BoqLine,
  ContractRates,
  StatementFigures,
  StatementAmounts,
} from "./contract";
export { dailyPriceEngine } from "./dailyPrice";
export type { QuoteOptions, Quote, BuyBack, Revaluation } from "./dailyPrice";
export { matrixEngine } from "./matrix";
export type { DimensionValue, Dimension, Combination, PriceRule, GridVariant, GridCell, StockGrid } from "./matrix";
export { dimensionalEngine } from "./dimensional";
export type { Roll, RollChoice, CutBar, CutPlan } from "./dimensional";
export { tableServiceEngine } from "./tableService";
export type {
  KitchenStatus,
  OrderType,
  MenuClass,
  IngredientQty,
  ModifierOption,
  ModifierGroup,
  ModifierChoice,
  ChosenModifier,
  AppliedModifiers,
  Recipe,
  SoldLine,
  DeliveryZone,
  MenuItemSales,
  ClassifiedMenuItem,
} from "./tableService";
export { caseFileEngine } from "./caseFile";
export type {
  FieldType,
  FormField,
  FormPreset,
  FileEntry,
  SeriesPoint,
  ValidationResult,
  InsuranceSplit,
  EntryKind,
} from "./caseFile";
export {
  serialVocabulary,
  appointmentVocabulary,
  membershipVocabulary,
  productionVocabulary,
  fieldSalesVocabulary,
  lifecycleVocabulary,
  duesVocabulary,
} from "./statuses";
export type {
  ServiceStatus,
  AppointmentStatus,
  MembershipStatus,
  ProductionStatus,
  VisitOutcome,
  TripStatus,
  DeliveryStatus,
  CycleKind,
  CycleEntryKind,
  DuesMethod,
} from "./statuses";
