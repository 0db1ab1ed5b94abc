export { ContractsPage } from "./ContractsPage";
export {
  readRate,
  bpText,
  barWidth,
  boqChanged,
  lastApproved,
  CONTRACTS_KEY,
  contractKey,
  type Contract,
  type ContractSummary,
  type BoqItem,
  type ProgressStatement,
} from "./model";
