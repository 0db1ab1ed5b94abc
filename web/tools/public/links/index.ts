export { PayPage, PAY_FAILED_TEXT, type PayLink } from "./PayPage";
export { ApprovePage, ESTIMATE_NOT_FOUND, DECISION_FAILED, type PublicEstimate } from "./ApprovePage";
export { PublicInvoicePage, INVOICE_NOT_FOUND } from "./PublicInvoicePage";
export { SurveyPage, SURVEY_FACES, type PublicSurvey } from "./SurveyPage";
export { VerifyPage, type AuthenticityRecord } from "./VerifyPage";
