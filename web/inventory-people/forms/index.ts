export { PersonForm, type PersonFormProps } from "./PersonForm";
export { EmployeeForm, percentToBp, bpToPercentText, readNumberBox, type EmployeeFormProps } from "./EmployeeForm";
