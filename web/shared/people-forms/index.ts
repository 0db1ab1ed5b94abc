export { PersonForm, type PersonFormProps } from "./PersonForm";
export { bpToPercentText } from "@/framework/value";
export { EmployeeForm, percentToBp, readNumberBox, type EmployeeFormProps } from "./EmployeeForm";
