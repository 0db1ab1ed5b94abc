import { ContractsPage } from "@/lines/nezafat/ContractsPage";

export default ContractsPage;
