import { ContractsPage } from "@/lines/catering/ContractsPage";

export default ContractsPage;
