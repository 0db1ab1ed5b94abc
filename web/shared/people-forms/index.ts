import { lazyDialog } from "@/frame/ui";
import type { EmployeeFormProps } from "./EmployeeForm";
import type { PersonFormProps } from "./PersonForm";

// The forms open on a click: their code comes then (or ahead, with `preload()`), not with the page.
export const PersonForm = lazyDialog<PersonFormProps>(() => import("./PersonForm").then((m) => m.PersonForm));
export const EmployeeForm = lazyDialog<EmployeeFormProps>(() => import("./EmployeeForm").then((m) => m.EmployeeForm));
export type { PersonFormProps, EmployeeFormProps };
export { bpToPercentText } from "@/framework/value";
