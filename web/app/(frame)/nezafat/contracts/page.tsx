import { ContractsPage } from "@/lines/nezafat";

export default ContractsPage;
