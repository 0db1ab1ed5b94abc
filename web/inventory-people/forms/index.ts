export { PersonForm, NATIONAL_ID_REFUSED, type PersonFormProps } from "./PersonForm";
export { EmployeeForm, percentToBp, bpToPercentText, readNumberBox, type EmployeeFormProps } from "./EmployeeForm";
