import { ContractsPage } from "@/archetypes/contracts/ContractsPage";

export default ContractsPage;
