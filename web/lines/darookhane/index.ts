export { RxPage } from "./RxPage";
export type { PrescriptionPreview, PackageCheck } from "./queries";
export { ClaimsPage } from "./ClaimsPage";
export {
  INSURER_KINDS,
  INSURERS_KEY,
  insurerKindLabel,
  pendingKey,
  type PharmacyInsurer,
  type PendingPrescription,
} from "./shared";
