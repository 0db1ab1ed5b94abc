export { RxPage, type PrescriptionPreview, type PackageCheck } from "./RxPage";
export { ClaimsPage } from "./ClaimsPage";
export {
  INSURER_KINDS,
  INSURERS_KEY,
  insurerKindLabel,
  pendingKey,
  type PharmacyInsurer,
  type PendingPrescription,
} from "./shared";
