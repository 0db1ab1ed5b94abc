export {
  useManagerApproval,
  usePageVisible,
  approvalExplanation,
  approvalRequestBody,
  approvalQueryKey,
  discountPercentText,
  APPROVAL_POLL_MS,
  type ApprovalRetry,
  type ManagerApproval,
} from "./useManagerApproval";
export { requestApproval, type ApprovalKind, type ApprovalRequest, type ApprovalStatus } from "./queries";
