import { CasesPage } from "@/archetypes/cases/CasesPage";

export default CasesPage;
