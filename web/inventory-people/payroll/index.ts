export * from "./vocabulary";
export { LoansPage, LOANS_KEY } from "./LoansPage";
export { AttendancePage, ATTENDANCE_KEY, SOURCE_LABELS, digitsOrZero } from "./AttendancePage";
export { RunPage, RUNS_KEY, unpaidRemainder, runExports, type PayrollRun, type RunSlip } from "./RunPage";
export { RunsPage, previewTotals } from "./RunsPage";
export { PayslipPrintPage, type PaySlip } from "./PayslipPrintPage";
export { MyPayrollPage, currentPosition } from "./MyPayrollPage";
export { EmployeesPage } from "./EmployeesPage";
export { PayrollSettingsPage, PAYROLL_PARAMS_KEY, WORKSHOP_KEY, readParams, type PayrollParams, type Workshop } from "./SettingsPage";
