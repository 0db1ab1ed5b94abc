export { PersonForm, type PersonFormProps } from "./PersonForm";
export { bpToPercentText } from "@/framework/value";
export { EmployeeForm, type EmployeeFormProps } from "./EmployeeForm";
