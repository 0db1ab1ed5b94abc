import { ContractsPage } from "@/archetypes/contracts";

export default ContractsPage;
