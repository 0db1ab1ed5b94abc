export { LabelsPage, BarcodeLabel, LABEL_SIZES, labelCode, type LabelSize, type BarcodeLabelProps } from "./LabelsPage";
