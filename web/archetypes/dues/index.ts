export { DuesPage } from "./DuesPage";
export { debtorDue, canVoid, type DuesBill, type DuesUnit, type DuesRule } from "./model";
