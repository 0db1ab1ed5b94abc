export {
  useManagerApproval,
  usePageVisible,
  approvalExplanation,
  approvalRequestBody,
  approvalQueryKey,
  discountPercentText,
  APPROVAL_POLL_MS,
  type ApprovalKind,
  type ApprovalRequest,
  type ApprovalRetry,
  type ApprovalStatus,
  type ManagerApproval,
} from "./useManagerApproval";
