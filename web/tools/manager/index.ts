export { ManagerPage, changeText, type ManagerOverview, type ApprovalRow } from "./ManagerPage";
export { OVERVIEW_KEY, APPROVALS_KEY } from "./queries";
