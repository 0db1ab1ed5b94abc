export { PayPage, PAY_FAILED_TEXT } from "./PayPage";
export { ApprovePage, DECISION_FAILED } from "./ApprovePage";
export { PublicInvoicePage } from "./PublicInvoicePage";
export { SurveyPage, SURVEY_FACES } from "./SurveyPage";
export { VerifyPage } from "./VerifyPage";
export { ESTIMATE_NOT_FOUND, INVOICE_NOT_FOUND, type AuthenticityRecord, type PayLink, type PublicEstimate, type PublicSurvey } from "./queries";
