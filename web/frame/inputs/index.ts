export { Money, type MoneyProps } from "./Money";
export { MoneyInput, readMoneyText, type MoneyInputProps } from "./MoneyInput";
export { DateInput, DATE_REFUSED, type DateInputProps } from "./DateInput";
export { todayIso, isoDaysFromToday, monthStartIso, isoToJalali, jalaliToIso } from "./dates";
export { useRegional, formatRegionalDate } from "./regional";
export { CustomFieldsEditor, type CustomFieldsEditorProps, type CustomFieldValues } from "./CustomFieldsEditor";
