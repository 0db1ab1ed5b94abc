export { normalizePromotion, type PromotionRow, type PromotionItemRef } from "@/shared/promotions/normalize";
export { useActivePromotions, ACTIVE_PROMOTIONS_KEY, PROMOTIONS_KEY } from "@/shared/promotions/useActivePromotions";
export { PromotionsPage } from "./PromotionsPage";
export { PromotionEditor, type PromotionEditorProps } from "./PromotionEditor";
export { PromotionsReport, type PromotionReportRow } from "./PromotionsReport";
export { formToInput, rowToForm, emptyForm, type PromotionForm, type PromotionInput } from "./form";
