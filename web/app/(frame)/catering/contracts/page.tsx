import { ContractsPage } from "@/lines/catering";

export default ContractsPage;
