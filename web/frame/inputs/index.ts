export { Money, type MoneyProps } from "./Money";
export { MoneyInput, readMoneyText, type MoneyInputProps } from "./MoneyInput";
export { DateInput, DATE_REFUSED, type DateInputProps } from "./DateInput";
export { TimeInput, TIME_REFUSED, readTime, type TimeInputProps } from "./TimeInput";
export { todayIso, isoDaysFromToday, monthStartIso, isoToJalali, jalaliText, jalaliToIso, localNoonTimestamp, localTimeTimestamp, localMidnightRange, addDaysAtNoon } from "./dates";
export { useRegional, formatRegionalDate } from "./regional";
export { CustomFieldsEditor, type CustomFieldsEditorProps, type CustomFieldValues } from "./CustomFieldsEditor";
export { NumberInput, type NumberInputProps } from "./NumberInput";
export { readFileBase64, type ReadFileOptions, type FileContent } from "./files";
