export { ManagerPage, changeText, OVERVIEW_KEY, APPROVALS_KEY, type ManagerOverview, type ApprovalRow } from "./ManagerPage";
