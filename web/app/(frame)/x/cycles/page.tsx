import { CyclesPage } from "@/archetypes/cycles/CyclesPage";

export default CyclesPage;
